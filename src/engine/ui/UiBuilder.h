#pragma once
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/math/Vector.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class Label;
class Object;
class RichLabel;
class ScrollView;
class Slider;
class Toggle;
class UiRect;
class World;

// Builds the standard widget trees, as an editor's menu would, for scene builders and tests.
// Positions are the widget centre's offset from the parent's centre (pivot and anchors at 0.5).
// Captions and inner labels take no raycasts, so the widget's own image takes the pointer.
class UiBuilder {
public:
    static Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);
    static UiRect* CreateRect(Object* parent, const std::string& name, Vector2 position, Vector2 size);
    // A rectangle filling its parent.
    static UiRect* CreateStretched(Object* parent, const std::string& name);
    // A rectangle with an image and a canvas group.
    static Object* CreatePanel(Object* parent, const std::string& name, Vector2 position, Vector2 size);
    static Image* CreateImage(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                              const std::string& sprite = {});
    static Label* CreateLabel(Object* parent, const std::string& name, const std::string& text,
                              Vector2 position, Vector2 size);
    static RichLabel* CreateRichLabel(Object* parent, const std::string& name, const std::string& text,
                                      Vector2 position, Vector2 size);
    // Image and button; caption label "Text".
    static Button* CreateButton(Object* parent, const std::string& name, const std::string& caption,
                                Vector2 position, Vector2 size);
    // Background image and toggle; "Checkmark" image, caption label "Label".
    static Toggle* CreateToggle(Object* parent, const std::string& name, const std::string& caption,
                                Vector2 position, Vector2 size, bool isOn = false);
    // Background image and slider; "Fill" rectangle with an image.
    static Slider* CreateSlider(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                                float min = 0.f, float max = 1.f, float value = 0.f);
    // Image and field; labels "Text" and "Placeholder".
    static InputField* CreateInputField(Object* parent, const std::string& name, Vector2 position,
                                        Vector2 size, const std::string& placeholder = {});
    // Image and drop-down; caption label "Label".
    static Dropdown* CreateDropdown(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                                    const std::vector<std::string>& options);
    // Scroll view with "Viewport" (image) and "Content" (its size given, top left at the
    // viewport's top left).
    static ScrollView* CreateScrollView(Object* parent, const std::string& name, Vector2 position,
                                        Vector2 size, Vector2 contentSize);

    // A popup template: a full-screen dimmer with a centred "Panel" holding the labels, in order,
    // and a row of buttons below them. Text slots: the labels, then the buttons' captions.
    static ObjectTemplate PopupTemplate(const std::string& name, const std::vector<std::string>& labels,
                                        const std::vector<std::string>& buttons);
};

}  // namespace engine
