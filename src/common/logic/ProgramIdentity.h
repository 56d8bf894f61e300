#pragma once

// The program's name and version, known before the toolkit starts: the
// command line answers --version with them and the application object
// builds its identity strings from them.
namespace ProgramIdentity
{
const char* Name();
const char* Vendor();
// The build's project version, e.g. "3.2".
const char* Version();
}  // namespace ProgramIdentity
