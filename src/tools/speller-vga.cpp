// The editor for VGA displays.
#include "tools/hosted_editor.h"

int main(int argc, char** argv) { return speller::RunHostedEditor(argc, argv, speller::Build::Vga); }
