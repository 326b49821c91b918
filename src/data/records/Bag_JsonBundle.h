#pragma once
#include <vector>

#include "data/records/Equip_JsonBundle.h"
#include "data/records/Prop_JsonBundle.h"

// Reply of "home/bag".
struct Bag_JsonBundle {
    std::vector<Prop_JsonBundle> Props;
    std::vector<Equip_JsonBundle> Equip;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("Props", &Bag_JsonBundle::Props),
                                  engine::Field("Equip", &Bag_JsonBundle::Equip));
    }
};
