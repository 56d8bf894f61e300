#include "app/UserLanguages.h"

#include "app/logic/MessageLanguage.h"

#include <clocale>
#include <cstdlib>

// As gettext programs read them, from the environment.
namespace UserLanguages
{
std::vector<std::string> Wanted()
{
    return MessageLanguage::Wanted([](const char* name) { return std::getenv(name); });
}

// The toolkit's stock buttons come from its own catalog, through the C
// library, which speaks only the C locale until told otherwise.
void ApplyToCLibrary()
{
    std::setlocale(LC_MESSAGES, "");
}
}  // namespace UserLanguages
