#include "common/TransparentStaticText.h"


// The native static control centres vertically only a single line
// (SS_CENTERIMAGE), and then draws its own background: the label keeps its
// place at the top, as its sizer gives it its height.
void TransparentStaticText::AlignVertically(long)
{
}
