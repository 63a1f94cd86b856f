/*
 * Rebuilds a flat vector of borrowed paper pointers by walking the services' current list from its
 * start until a null pointer marks the end.
 */
#include "datamodel/namedpaper/namedpapersummaryitemlist.h"

#include "datamodel/namedpaper/namedpaperitemlist.h"
#include "datamodel/namedpaper/namedpaperservices.h"

NamedPaperSummaryItemList::~NamedPaperSummaryItemList() = default;

void NamedPaperSummaryItemList::PopulateFromNamedPaperServices(const NamedPaperServices& services)
{
    m_items.clear();
    const NamedPaperItemList& list = services.GetNamedPaperItemList();
    // The list keeps its own cursor, so without the reset the walk would begin wherever an earlier
    // one stopped.
    list.ResetIndex();
    while (const NamedPaperItem* item = list.GetNextItemPtr()) {
        m_items.push_back(item);
    }
}
