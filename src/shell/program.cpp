#include "shell/program.h"

#include "files/text_file.h"

namespace speller {

Program::~Program() { FreeDocument(*this); }

}  // namespace speller
