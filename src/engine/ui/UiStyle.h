#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Button;
class Image;
class MeshRenderer;
class Object;
class TextGraphic;

// The look every screen shares, so that texts read against what lies under them: dark surfaces
// under light texts, light fields under dark texts. UiBuilder gives each widget its default look
// from here; a scene builder calls the setters below for a widget's role (a title, a confirming
// button) instead of writing colours of its own. Colours the game itself gives (a day's state,
// a warning, a <color> tag) are left to the game.
class UiStyle {
public:
    struct Palette {
        Color screen;        // what a camera clears to behind the UI
        Color panel;         // a panel, a page, a popup's box
        Color header;        // a bar or strip on a panel
        Color inset;         // a list's viewport, a well
        Color button;        // a button
        Color confirm;       // a button that goes on or accepts
        Color danger;        // a button that deletes or leaves
        Color control;       // a toggle's or drop-down's box, a slider's track
        Color accent;        // a toggle's mark
        Color fill;          // a slider's or bar's filled part, which texts may lie on
        Color field;         // an input field
        Color text;          // a text on any dark surface
        Color muted;         // a secondary text on a dark surface
        Color title;         // a heading on a dark surface
        Color fieldText;     // what is typed into a field
        Color placeholder;   // a field's hint while it is empty
        Color tile;          // a sprite, which has no picture here: a neutral tile
        Color tileName;      // the sprite's name written small on its tile
        Color lightTile;     // a picture made for dark text on it
        Color disabled;      // a widget that does not take presses
        Color disabledText;  // the texts on it
        Color ground;        // a 3D plot of land, drawn flat where it lies
        Color figure;        // a 3D character
        Color pet;           // a 3D pet
        Color plant;         // a 3D seedling, crop or tree
    };
    enum class Tone { Plain, Confirm, Danger };
    enum class Surface { Panel, Header, Inset, Clear };
    enum class Ink { Text, Muted, Title, Dark };
    enum class Model { Ground, Figure, Pet, Plant };

    static const Palette& palette();
    // A text's size for a box of that height: large enough to read on a phone, never taller
    // than the box.
    static float FontSizeFor(float boxHeight);

    static void SetButton(Button* button, Tone tone);
    static void SetSurface(Image* image, Surface surface);
    static void SetSurface(Object* object, Surface surface);  // its image
    static void SetInk(TextGraphic* text, Ink ink);
    // A 3D object's look: its kind's colour, its box (around its position plus the centre).
    static void SetModel(MeshRenderer* renderer, Model kind, Vector3 center, Vector3 size);
    // A full-screen backdrop in the screen colour (a scene's own background).
    static void SetBackdrop(Image* image);
};

}  // namespace engine
