/*
 * Puts a log target of the program's own in place of the toolkit's default.
 */
#pragma once

#include <wx/apptrait.h>

class MyAppTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override;
};
