/*
 * Copies box into a vector and searches it for each value from 0 to 8.
 */
#include "shell/devtools/TestArrayOrListFind.h"

#include <algorithm>

void TestArrayOrListFind::OnFirstFrame() {
    ibox.assign(box.begin(), box.end());
    for (int i = 0; i < 9; ++i) {
        auto found = std::find(ibox.begin(), ibox.end(), i);
        // With the default box, 0 is absent and stores 0, while 1 to 8 store themselves. Entries 9
        // to 14 of intex keep -1.
        intex[static_cast<size_t>(i)] = found != ibox.end() ? *found : 0;
    }
}
