// The box shown beside a highlighted stretch that nothing accepted, with its
// four keys.
#pragma once
#include <cstdint>

namespace speller {

struct Console;
struct PersonalState;

enum class MisspelledAnswer { Edit, Skip, Accept, Store, StoreCancelled };

struct MisspelledResult {
  MisspelledAnswer answer = MisspelledAnswer::Edit;
  int length = 0;  // Store: the bytes written to PERSDICT
};

// Shows the dialog for the highlighted stretch at the cursor (its `cells`
// cells), waits for Enter, Space, Esc or F4 and takes the box and the
// highlight away again. F4 lets the user choose the extent to store and
// writes it to PERSDICT.
MisspelledResult ShowMisspelledDialog(Console& c, PersonalState& personal, int cells);

}  // namespace speller
