#pragma once
#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture (pixels, origin bottom left) with a pivot (0..1 of the rectangle).
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    float pivotX = 0.5f, pivotY = 0.5f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float x, float y, float width,
                                          float height, float pivotX, float pivotY) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->x = x;
        s->y = y;
        s->width = width;
        s->height = height;
        s->pivotX = pivotX;
        s->pivotY = pivotY;
        return s;
    }
};

}  // namespace engine
