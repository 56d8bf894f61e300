/*
 * Picks the language of the program's messages and puts its translations in force for the whole
 * process. Install sets up a loader over the given folders and, when the caller names no language,
 * matches the user's wishes against the languages found there. Listing and loading build the file
 * path with the same helper, so a listed language is one whose file was found.
 */
#include "app/MessageCatalogs.h"

#include "app/UserLanguages.h"
#include "app/logic/MessageLanguage.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace MessageCatalogs
{
const char* const kDomain = "glimclock";

namespace
{
wxString CatalogFile(const wxString& folder, const wxString& language)
{
    return wxFileName(folder + "/" + language + "/LC_MESSAGES", wxString(kDomain) + ".mo")
        .GetFullPath();
}

// Finds the program's catalog only in its own folders, so a stray copy
// elsewhere on the toolkit's search path never stands in for it; the
// toolkit's catalog is looked for where the toolkit always looks.
class CatalogLoader : public wxFileTranslationsLoader
{
public:
    explicit CatalogLoader(const wxArrayString& folders) : m_folders(folders) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        if (domain != kDomain)
            return wxFileTranslationsLoader::LoadCatalog(domain, language);
        // Folder order is precedence: with the order CatalogFolders gives, a catalog in locale/
        // beside the program hides the same language in ../share/locale.
        for (const wxString& folder : m_folders)
            if (wxFileName::FileExists(CatalogFile(folder, language)))
                return wxMsgCatalog::CreateFromFile(CatalogFile(folder, language), domain);
        return nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        if (domain != kDomain)
            return wxFileTranslationsLoader::GetAvailableTranslations(domain);
        wxArrayString languages;
        for (const wxString& folder : m_folders)
        {
            if (!wxDir::Exists(folder))
                continue;
            wxDir dir(folder);
            if (!dir.IsOpened())
                continue;
            // A subfolder counts as a language only if it holds the catalog file, and one found in
            // two folders is listed once.
            wxString language;
            for (bool more = dir.GetFirst(&language, wxString(), wxDIR_DIRS); more;
                 more = dir.GetNext(&language))
                if (wxFileName::FileExists(CatalogFile(folder, language)) &&
                    languages.Index(language) == wxNOT_FOUND)
                    languages.Add(language);
        }
        return languages;
    }

private:
    const wxArrayString m_folders;
};
}  // namespace

wxArrayString CatalogFolders()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileName installed(program.GetPath() + "/../share/locale", wxString());
    // Resolves the ".." step: a program in /usr/bin gets /usr/share/locale.
    installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxArrayString folders;
    folders.Add(program.GetPath() + "/locale");
    folders.Add(installed.GetPath());
    return folders;
}

wxString Install(const wxArrayString& folders, const wxString& language)
{
    auto* translations = new wxTranslations();
    auto* loader = new CatalogLoader(folders);
    wxString chosen = language;
    if (chosen.empty())
    {
        std::vector<std::string> available;
        for (const wxString& l : loader->GetAvailableTranslations(kDomain))
            available.push_back(l.utf8_string());
        chosen = wxString::FromUTF8(MessageLanguage::Pick(UserLanguages::Wanted(), available));
    }
    // The translations object takes ownership of the loader here, and wxTranslations::Set later
    // takes the translations, so nothing is deleted in this function.
    translations->SetLoader(loader);
    if (chosen.empty() || chosen == "en")
    {
        // The source texts are already English, so no catalog is loaded, yet the object is still
        // set to replace any earlier translations.
        translations->SetLanguage(wxLANGUAGE_ENGLISH_US);
        wxTranslations::Set(translations);
        return wxString();
    }
    translations->SetLanguage(chosen);
    // Without the toolkit's catalog, stock buttons and log box titles stay English.
    translations->AddStdCatalog();
    const bool loaded = translations->AddCatalog(kDomain, wxLANGUAGE_ENGLISH_US);
    wxTranslations::Set(translations);
    // If the program's own catalog does not load, the C library's language is left alone and the
    // caller gets an empty string.
    if (loaded)
        UserLanguages::ApplyToCLibrary();
    return loaded ? chosen : wxString();
}
}  // namespace MessageCatalogs
