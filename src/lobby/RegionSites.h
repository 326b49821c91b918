#pragma once
#include <string>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"

// The official web sites of the two login regions, set up with the game as the content file
// servers/RegionSites.json. A file that does not read gives empty addresses (logged).
struct RegionSites : Quorvale::ContentConfig<RegionSites> {
    static constexpr const char* kContentFile = "servers/RegionSites.json";
    static constexpr const char* kName = "RegionSites";
    static constexpr const char* kWhat = "the regions' web sites; none will open";

    std::string urlRegion1;
    std::string urlRegion2;

    static constexpr auto JsonFields() {
        using R = RegionSites;
        return engine::JsonFields(engine::Field("urlRegion1", &R::urlRegion1),
                                  engine::Field("urlRegion2", &R::urlRegion2));
    }
};
