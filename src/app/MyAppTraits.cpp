/*
 * Makes MyLogGui the toolkit's default log target.
 */
#include "app/MyAppTraits.h"

#include "app/MyLogGui.h"

wxLog* MyAppTraits::CreateLogTarget()
{
    // The caller takes ownership, hence the bare new.
    return new MyLogGui();
}
