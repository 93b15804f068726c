// F9: the open document is taken to be in the Kaset code and converted to
// TIS-620 in memory; from then on every save writes the Kaset code again.
#pragma once

namespace speller {

struct Console;

void ConvertFromKaset(Console& c);

}  // namespace speller
