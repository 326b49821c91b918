/*
 * Orders listed entries by one float key and turns a calendar date into such a key, so a date can
 * be sorted like a number.
 */
#include "inventory/Sample.h"

#include <algorithm>

#include "engine/platform/DateTime.h"
#include "wire/records/DateTime.h"

void Sample::Sort(std::vector<Sample>& samples, bool raising) {
    if (raising)
        std::sort(samples.begin(), samples.end(),
                  [](const Sample& a, const Sample& b) { return a.value < b.value; });
    else
        std::sort(samples.begin(), samples.end(),
                  [](const Sample& a, const Sample& b) { return a.value > b.value; });
}

float Sample::Ticks(const engine::DateTime& date) {
    // Wall-clock fields as they stand: only their order matters to a sort.
    Tanglow::Common::DateTime ticks;
    if (!Tanglow::Common::DateTime::FromUtc(date.year, date.month, date.day, date.hour, date.minute,
                                            date.second, ticks))
        return 0.f;
    return static_cast<float>(ticks.Ticks());
}
