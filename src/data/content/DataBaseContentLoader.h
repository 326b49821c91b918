#pragma once
#include <string>
#include <vector>

#include "data/tables/DataBaseBundle.h"
#include "data/tables/DataBaseEventKanban.h"

namespace Quorvale {

class DataBaseManager;

// Reads the editor-made tables of content/tables (format: content/README.md) into a table holder.
// References between records (a seed's crop, a level's reward items) are written as item IDs in
// the files and resolved here. Each file is read by ContentRecord.
class DataBaseContentLoader {
public:
    static constexpr const char* kUsersFile = "users.json";
    static constexpr const char* kLooksFile = "looks.json";
    static constexpr const char* kItemsFile = "items.json";
    static constexpr const char* kPetsFile = "pets.json";
    static constexpr const char* kChaptersFile = "chapters.json";
    static constexpr const char* kLevelsFile = "levels.json";
    static constexpr const char* kStageFile = "stage.json";
    static constexpr const char* kEventKanbanFile = "event_kanban.json";
    static constexpr const char* kEffectBundlesFile = "effect_bundles.json";

    // Every table it can read is filled even when another fails; false when any failed.
    static bool Load(const std::string& folder, DataBaseManager& into);

    // The event table that the exchange-event and mall panels hold.
    static bool LoadEventKanban(const std::string& folder, DataBaseEventKanban& into);

    // The battle-effect bundle categories that the bundle manager holds. Their names become bundle
    // paths, so a category or source that is not plain lower-case path parts is refused (logged)
    // and left out, as is an entry with no BundleName. False, and `into` untouched, when the file
    // cannot be read.
    static bool LoadEffectBundles(const std::string& folder, std::vector<DataBaseBundle>& into);
};

}  // namespace Quorvale
