#pragma once
#include <functional>

// What the chapter carousel shares with its cells: the selected cell and what a cell's tap asks.
struct Context {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};
