// The editor for the Hercules graphics adapter, on a monochrome machine.
#include "tools/hosted_editor.h"

int main(int argc, char** argv) { return speller::RunHostedEditor(argc, argv, speller::Build::Hercules); }
