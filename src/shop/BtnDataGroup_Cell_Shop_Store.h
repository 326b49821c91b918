#pragma once
#include <functional>

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

// One offer slot of a buy-shop row, its parts found in the row view when the cell is made.
struct BtnDataGroup_Cell_Shop_Store {
    engine::Object* objBtn = nullptr;
    engine::Object* pressed = nullptr;
    engine::Object* soldOut = nullptr;
    engine::Image* imageItemIcon = nullptr;
    engine::Object* discount = nullptr;
    engine::Image* imageCostType = nullptr;
    engine::Label* textItemName = nullptr;
    engine::Label* textDiscount = nullptr;
    engine::Label* textDiscountPrice = nullptr;
    engine::Label* textSoldOut = nullptr;
    engine::Label* tmpSellingPrice = nullptr;
    bool isInteractable = true;
    std::function<void()> ClickEvent;
    std::function<void()> LoneClickEvent;
};
