#include "app/HeapTrim.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace
{
// Start-up reads much of the program's own code and read-only data once:
// the splash, the pictures decoded from their embedded form, the menus'
// set-up. Those pages stay resident until the system runs short, though
// the running clock touches few of them again. Dropped, any page needed
// later comes back from the page cache. Written segments (relocated
// tables, data) are left alone: dropping them would lose what was written.
int DropReadOnlyPages(dl_phdr_info* info, size_t, void*)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W))
            continue;
        // Whole pages only, so no page shared with a written segment.
        const uintptr_t begin = (info->dlpi_addr + segment.p_vaddr + page - 1) & ~(page - 1);
        const uintptr_t end = (info->dlpi_addr + segment.p_vaddr + segment.p_memsz) & ~(page - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
    return 1;  // the program comes first; the libraries are shared
}
}  // namespace

void HeapTrim::ReleaseFreeMemory()
{
    // The splash's text leaves fonts cached with the shapes and sizes of
    // every glyph it showed; a menu opened later looks its fonts up again.
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(fonts))
        pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fonts));
    malloc_trim(0);
    dl_iterate_phdr(DropReadOnlyPages, nullptr);
}
