/*
 * Remembers the last unknown zone reported, so repeated checks of it stay quiet.
 */
#include "common/logic/ZoneFallback.h"

ZoneFallback::Outcome ZoneFallback::Check(const std::string& stored, bool known)
{
    if (stored.empty() || known)
        return {stored.empty(), false};
    const bool tell = stored != m_told;
    m_told = stored;
    return {true, tell};
}
