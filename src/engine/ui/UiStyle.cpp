#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

const UiStyle::Palette& UiStyle::palette() {
    // Every text colour keeps a contrast of at least 4.5 : 1 with the surfaces it is meant for.
    static const Palette p{
        .screen = {0.19f, 0.3f, 0.47f, 1.f},
        .panel = {0.13f, 0.16f, 0.22f, 1.f},
        .header = {0.2f, 0.24f, 0.33f, 1.f},
        .inset = {0.09f, 0.11f, 0.15f, 1.f},
        .button = {0.16f, 0.38f, 0.66f, 1.f},
        .confirm = {0.1f, 0.45f, 0.27f, 1.f},
        .danger = {0.66f, 0.18f, 0.18f, 1.f},
        .control = {0.25f, 0.29f, 0.38f, 1.f},
        .accent = {0.98f, 0.76f, 0.2f, 1.f},
        .fill = {0.1f, 0.45f, 0.38f, 1.f},
        .field = {0.94f, 0.95f, 0.97f, 1.f},
        .text = {0.96f, 0.97f, 0.99f, 1.f},
        .muted = {0.74f, 0.78f, 0.85f, 1.f},
        .title = {1.f, 0.86f, 0.45f, 1.f},
        .fieldText = {0.08f, 0.09f, 0.12f, 1.f},
        .placeholder = {0.36f, 0.38f, 0.44f, 1.f},
        .tile = {0.3f, 0.32f, 0.36f, 1.f},
        .tileName = {0.8f, 0.82f, 0.86f, 0.8f},
        .lightTile = {0.72f, 0.73f, 0.75f, 1.f},
        .disabled = {0.26f, 0.26f, 0.27f, 1.f},
        .disabledText = {0.78f, 0.79f, 0.81f, 1.f},
        .ground = {0.46f, 0.33f, 0.2f, 1.f},
        .figure = {0.36f, 0.52f, 0.34f, 1.f},
        .pet = {0.55f, 0.38f, 0.62f, 1.f},
        .plant = {0.58f, 0.76f, 0.22f, 1.f},
    };
    return p;
}

float UiStyle::FontSizeFor(float boxHeight) {
    constexpr float kSmallest = 20.f, kLargest = 32.f;
    return std::clamp(std::round(boxHeight * 0.45f), kSmallest, kLargest);
}

void UiStyle::SetButton(Button* button, Tone tone) {
    if (button == nullptr) return;
    Image* image = button->object()->GetComponent<Image>();
    if (image == nullptr) return;
    const Palette& p = palette();
    image->color = tone == Tone::Confirm ? p.confirm : tone == Tone::Danger ? p.danger : p.button;
}

void UiStyle::SetSurface(Image* image, Surface surface) {
    if (image == nullptr) return;
    const Palette& p = palette();
    switch (surface) {
        case Surface::Panel:
            image->color = p.panel;
            break;
        case Surface::Header:
            image->color = p.header;
            break;
        case Surface::Inset:
            image->color = p.inset;
            break;
        case Surface::Clear:
            image->color = Color::clear();
            break;
    }
}

void UiStyle::SetSurface(Object* object, Surface surface) {
    if (object != nullptr) SetSurface(object->GetComponent<Image>(), surface);
}

void UiStyle::SetInk(TextGraphic* text, Ink ink) {
    if (text == nullptr) return;
    const Palette& p = palette();
    text->color = ink == Ink::Muted   ? p.muted
                  : ink == Ink::Title ? p.title
                  : ink == Ink::Dark  ? p.fieldText
                                      : p.text;
}

void UiStyle::SetModel(MeshRenderer* renderer, Model kind, Vector3 center, Vector3 size) {
    if (renderer == nullptr) return;
    const Palette& p = palette();
    renderer->color = kind == Model::Ground   ? p.ground
                      : kind == Model::Figure ? p.figure
                      : kind == Model::Pet    ? p.pet
                                              : p.plant;
    renderer->center = center;
    renderer->size = size;
}

void UiStyle::SetBackdrop(Image* image) {
    if (image != nullptr) image->color = palette().screen;
}

}  // namespace engine
