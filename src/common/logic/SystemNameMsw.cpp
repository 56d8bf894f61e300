/*
 * Supplies the Windows answer, a string literal that callers must not free.
 */
#include "common/logic/SystemName.h"

const char* SystemName::Word()
{
    return "Windows";
}
