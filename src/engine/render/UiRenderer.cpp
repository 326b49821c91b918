#include "engine/render/UiRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/popups/Popup.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RichText.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Material.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/SpriteMask.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"

namespace engine {
namespace {
constexpr double kSpriteNamePixels = 15.0;  // screen pixels, at most a quarter of the tile
constexpr double kModelNamePixels = 28.0;
constexpr double kModelNameMinPixels = 12.0;  // a model smaller than that on screen goes unnamed

struct Box {
    double left, top, width, height;  // image pixels, origin top left
};

struct Pass {
    cairo_t* cr;
    PangoLayout* layout;
    PangoFontDescription* font;
    double sx, sy;  // screen pixel to image pixel
    double height;  // image height, for the flip of y
    // Content objects of scroll views seen above, with the screen rectangle that clips them.
    std::vector<std::pair<const Object*, UiRect::Rect>> clips;
    UiRenderer::Stats stats;
};

void SetColor(cairo_t* cr, Color c, float alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, static_cast<double>(c.a) * alpha);
}

Box ToImage(const Pass& p, const UiRect::Rect& r) {
    return {r.x * p.sx, p.height - (r.y + r.height) * p.sy, r.width * p.sx, r.height * p.sy};
}

void PathBox(const Pass& p, const Box& b) { cairo_rectangle(p.cr, b.left, b.top, b.width, b.height); }

guint16 Channel(float v) { return static_cast<guint16>(std::clamp(v, 0.f, 1.f) * 65535.f + 0.5f); }

struct TextStyle {
    double pixels = 14.0;  // the base size in image pixels
    double scale = 1.0;    // label units to image pixels, for <size=N>
    Color color;
    int alignment = 0;
    bool rich = false;
    bool wrap = true;
    bool truncate = true;
};

// Lays the text out in the box and draws it in the cairo source's place; returns the characters
// that no font could draw.
int DrawText(Pass& p, const std::string& source, const TextStyle& s, const Box& box, float alpha) {
    RichText rich;
    if (s.rich) {
        rich = RichText::Parse(source, static_cast<float>(s.pixels / s.scale));
    } else {
        rich.text = source;
    }
    PangoLayout* layout = p.layout;
    pango_font_description_set_absolute_size(p.font, s.pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, p.font);
    pango_layout_set_text(layout, rich.text.data(), static_cast<int>(rich.text.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    for (const RichText::Span& span : rich.spans) {
        PangoAttribute* a = nullptr;
        PangoAttribute* alphaAttr = nullptr;
        switch (span.kind) {
            case RichText::Span::Kind::Color:
                a = pango_attr_foreground_new(Channel(span.color.r), Channel(span.color.g),
                                              Channel(span.color.b));
                if (span.color.a < 1.f) alphaAttr = pango_attr_foreground_alpha_new(Channel(span.color.a));
                break;
            case RichText::Span::Kind::Size:
                a = pango_attr_size_new_absolute(static_cast<int>(span.size * s.scale * PANGO_SCALE));
                break;
            case RichText::Span::Kind::Bold:
                a = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
                break;
            case RichText::Span::Kind::Italic:
                a = pango_attr_style_new(PANGO_STYLE_ITALIC);
                break;
        }
        for (PangoAttribute* one : {a, alphaAttr}) {
            if (one == nullptr) continue;
            one->start_index = static_cast<guint>(span.begin);
            one->end_index = static_cast<guint>(span.end);
            pango_attr_list_insert(attrs, one);
        }
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    int col = s.alignment % 3, row = s.alignment / 3;
    pango_layout_set_alignment(layout, col == 0   ? PANGO_ALIGN_LEFT
                                       : col == 1 ? PANGO_ALIGN_CENTER
                                                  : PANGO_ALIGN_RIGHT);
    if (s.wrap && box.width > 1.0) {
        pango_layout_set_width(layout, static_cast<int>(box.width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout, -1);
    }
    int missing = pango_layout_get_unknown_glyphs_count(layout);

    // The lines that fit the box's height when the label cuts (the first always shows, so a
    // tight label never goes blank).
    struct Line {
        PangoLayoutLine* line;
        double x, top, baseline, height;
    };
    std::vector<Line> lines;
    PangoRectangle whole;
    pango_layout_get_extents(layout, nullptr, &whole);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    double firstTop = 0.0;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        double top = static_cast<double>(logical.y) / PANGO_SCALE;
        double height = static_cast<double>(logical.height) / PANGO_SCALE;
        if (lines.empty()) firstTop = top;
        if (s.truncate && !lines.empty() && top + height - firstTop > box.height + 0.5) break;
        lines.push_back({pango_layout_iter_get_line_readonly(it),
                         static_cast<double>(logical.x) / PANGO_SCALE, top,
                         static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE, height});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    double block = lines.empty() ? 0.0 : lines.back().top + lines.back().height - firstTop;
    double layoutWidth =
        s.wrap && box.width > 1.0 ? box.width : static_cast<double>(whole.width) / PANGO_SCALE;
    double x0 = box.left + (col == 0   ? 0.0
                            : col == 1 ? (box.width - layoutWidth) / 2
                                       : box.width - layoutWidth);
    double y0 = row == 0   ? box.top
                : row == 1 ? box.top + (box.height - block) / 2
                           : box.top + box.height - block;

    bool faded = alpha * s.color.a < 1.f;
    if (faded) cairo_push_group(p.cr);
    cairo_set_source_rgb(p.cr, s.color.r, s.color.g, s.color.b);
    for (const Line& l : lines) {
        cairo_move_to(p.cr, x0 + l.x, y0 + l.baseline - firstTop);
        pango_cairo_show_layout_line(p.cr, l.line);
    }
    if (faded) {
        cairo_pop_group_to_source(p.cr);
        cairo_paint_with_alpha(p.cr, static_cast<double>(alpha * s.color.a));
    }
    return missing;
}

// The tint over a neutral picture: what a sprite would show with the tint applied. A picture
// made for dark text on it is a light one, so its tile is light under such a text.
Color TileOf(Color tint, bool lightPicture) {
    const Color t = lightPicture ? UiStyle::palette().lightTile : UiStyle::palette().tile;
    return {t.r * tint.r, t.g * tint.g, t.b * tint.b, tint.a};
}

bool IsDark(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.3f; }

// A live label with text in a dark colour on the object itself or one of its children.
bool HoldsDarkText(const Object* o) {
    auto dark = [](const Object* x) {
        for (const TextGraphic* t : x->GetComponents<TextGraphic>()) {
            if (t->isLive() && !t->text.empty() && t->color.a > 0.f && IsDark(t->color)) return true;
        }
        return false;
    };
    if (dark(o)) return true;
    for (const Object* c : o->children()) {
        if (c->activeSelf() && dark(c)) return true;
    }
    return false;
}

// A sprite's name small in its tile's lower right corner, where captions (centred or from the left)
// are least often: the asset's own name, without its folder, so a narrow tile still shows what it is.
void DrawSpriteName(Pass& p, const Box& b, const std::string& sprite, float alpha) {
    double size = std::min(kSpriteNamePixels * std::min(p.sx, p.sy), b.height / 4.0);
    if (size < 4.0) return;
    cairo_save(p.cr);
    PathBox(p, b);
    cairo_clip(p.cr);
    TextStyle s;
    s.pixels = size;
    s.color = UiStyle::palette().tileName;
    s.alignment = static_cast<int>(TextAlignment::LowerRight);
    s.wrap = false;
    double pad = size * 0.25;
    size_t slash = sprite.find_last_of('/');
    std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
    DrawText(p, name, s, {b.left + pad, b.top, b.width - 2 * pad, b.height - pad * 0.5}, alpha);
    cairo_restore(p.cr);
}

void DrawImage(Pass& p, const Image& image, const Object* o, const UiRect::Rect& r, float alpha,
               bool disabled) {
    float a = image.color.a * alpha;
    if (a <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    const UiStyle::Palette& look = UiStyle::palette();
    // A white image shows its picture as it is; no picture is loaded here, so a sprite, or a
    // white image whose sprite is not named, is a neutral tile under the tint. A tinted image
    // without a sprite is a flat colour (panels, covers, dimmers).
    bool picture =
        !image.sprite.empty() || (image.color.r >= 1.f && image.color.g >= 1.f && image.color.b >= 1.f);
    Color fill = picture ? TileOf(image.color, HoldsDarkText(o)) : image.color;
    if (disabled) fill = {look.disabled.r, look.disabled.g, look.disabled.b, fill.a};
    Box b = ToImage(p, r);
    // A partial fill shows from the left, as a bar would.
    Box filled = b;
    if (image.fillAmount() < 1.f) filled.width *= std::clamp(image.fillAmount(), 0.f, 1.f);
    SetColor(p.cr, fill, alpha);
    PathBox(p, filled);
    cairo_fill(p.cr);
    if (!image.sprite.empty()) DrawSpriteName(p, b, image.sprite, alpha);
}

void DrawLabel(Pass& p, const TextGraphic& label, const Object* o, float alpha, bool disabled) {
    if (label.color.a * alpha <= 0.f) return;
    if (label.text.empty()) return;
    double scale = UiRect::ScreenPlacement(o).scale.y * p.sy;
    TextStyle s;
    s.pixels = label.fontSize * scale;
    if (s.pixels <= 0.5) return;
    s.scale = scale;
    s.color = label.color;
    if (disabled) {
        const Color ink = UiStyle::palette().disabledText;
        s.color = {ink.r, ink.g, ink.b, label.color.a};
    }
    s.alignment = static_cast<int>(label.alignment);
    s.rich = label.richText;
    s.wrap = label.horizontalOverflow == TextOverflow::Wrap;
    s.truncate = label.verticalOverflow == TextOverflow::Truncate;
    ++p.stats.labels;
    p.stats.missingGlyphs += DrawText(p, label.text, s, ToImage(p, UiRect::ScreenRectOf(o)), alpha);
}

float OwnAlpha(const Object* o) {
    float a = 1.f;
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (g->enabled()) a *= g->alpha();
    }
    return a;
}

void DrawTree(Pass& p, const Object* o, float alpha, bool isRoot, bool disabled) {
    if (!o->activeSelf()) return;
    alpha *= OwnAlpha(o);
    if (alpha <= 0.f) return;
    if (!isRoot) {
        if (const Popup* popup = o->GetComponent<Popup>(); popup != nullptr && !popup->isShown()) return;
    }
    bool clipped = false;
    for (const auto& [content, rect] : p.clips) {
        if (content == o) {
            cairo_save(p.cr);
            PathBox(p, ToImage(p, rect));
            cairo_clip(p.cr);
            clipped = true;
            break;
        }
    }
    if (const ScrollView* scroll = o->GetComponent<ScrollView>(); scroll != nullptr && scroll->isLive()) {
        if (const UiRect* content = scroll->content.get()) {
            UiRect::Rect view = scroll->viewport ? scroll->viewport->screenRect() : UiRect::ScreenRectOf(o);
            p.clips.emplace_back(content->object(), view);
        }
    }
    // A widget that takes no presses is a flat dark grey with muted texts on it, whatever colour
    // they had: texts beside it keep reading on it too. A slider that
    // takes no drags is a bar that shows a value (energy, progress), drawn as it is.
    bool ownDisabled = false;
    if (const Selectable* sel = o->GetComponent<Selectable>(); sel != nullptr && sel->enabled() &&
                                                               !sel->interactable &&
                                                               dynamic_cast<const Slider*>(sel) == nullptr) {
        ownDisabled = true;
    }
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(p, *image, o, UiRect::ScreenRectOf(o), alpha, ownDisabled);
        } else if (const auto* label = dynamic_cast<const TextGraphic*>(c.get())) {
            DrawLabel(p, *label, o, alpha, disabled || ownDisabled);
        }
    }
    for (const Object* child : o->children()) DrawTree(p, child, alpha, false, disabled || ownDisabled);
    if (clipped) cairo_restore(p.cr);
}

// A box's name on a dark band, so it reads on any colour, only where it fits the box.
void DrawBoxName(Pass& p, const Box& b, const std::string& name) {
    const UiStyle::Palette& look = UiStyle::palette();
    TextStyle t;
    // About 0.6 of the size a character: the name fits the box's width.
    t.pixels = std::min({kModelNamePixels * std::min(p.sx, p.sy), b.height * 0.6,
                         b.width / (0.6 * static_cast<double>(std::max<size_t>(name.size(), 1)))});
    if (t.pixels < kModelNameMinPixels * std::min(p.sx, p.sy)) return;
    t.color = look.text;
    t.alignment = static_cast<int>(TextAlignment::MiddleCenter);
    t.wrap = false;
    t.truncate = false;
    cairo_save(p.cr);
    PathBox(p, b);
    cairo_clip(p.cr);
    double band = t.pixels * 1.4;
    SetColor(p.cr, look.inset, 0.75f);
    cairo_rectangle(p.cr, b.left, b.top + (b.height - band) / 2, b.width, band);
    cairo_fill(p.cr);
    DrawText(p, name, t, b, 1.f);
    cairo_restore(p.cr);
}

Box ToImage(const Pass& p, const Camera::ScreenBounds& s) {
    return ToImage(p, UiRect::Rect{s.x, s.y, s.width, s.height});
}

// The 3D world through the camera, farthest first: models as flat outlined boxes, sprites as flat
// tiles (a masked one cut to the masks, or out of them); then the world's text labels over all of
// it. What lies partly behind the camera or wholly off the screen is left out.
void DrawWorld(Pass& p, World& world, const Camera& camera) {
    struct Shape {
        const MeshRenderer* model = nullptr;
        const SpriteRenderer* sprite = nullptr;
        double depth;
        Box box;
    };
    std::vector<Shape> shapes;
    for (const MeshRenderer* m : world.FindAllComponents<MeshRenderer>()) {
        if (!m->isLive() || m->shownColor().a <= 0.f) continue;
        if (auto s = camera.BoundsOnScreen(m->object()->position() + m->center, m->size))
            shapes.push_back({m, nullptr, s->depth, ToImage(p, *s)});
    }
    for (const SpriteRenderer* r : world.FindAllComponents<SpriteRenderer>()) {
        if (!r->isLive() || r->color.a <= 0.f) continue;
        if (auto s = camera.BoundsOnScreen(r->object()->position() + r->center, r->size))
            shapes.push_back({nullptr, r, s->depth, ToImage(p, *s)});
    }
    std::vector<Box> masks;
    for (const SpriteMask* m : world.FindAllComponents<SpriteMask>()) {
        if (!m->isLive()) continue;
        if (auto s = camera.BoundsOnScreen(m->object()->position() + m->center, m->size))
            masks.push_back(ToImage(p, *s));
    }
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
    const UiStyle::Palette& look = UiStyle::palette();
    for (const Shape& s : shapes) {
        if (s.model != nullptr) {
            SetColor(p.cr, s.model->shownColor(), 1.f);
            PathBox(p, s.box);
            cairo_fill_preserve(p.cr);
            SetColor(p.cr, look.inset, 0.8f);
            cairo_set_line_width(p.cr, std::max(1.0, 2.0 * p.sy));
            cairo_stroke(p.cr);
            std::string name = s.model->shownName();
            const std::string& texture = s.model->material.GetTexture(Material::kBaseMap);
            if (!texture.empty()) name += " (" + texture + ")";
            DrawBoxName(p, s.box, name);
            continue;
        }
        const SpriteMaskInteraction mode = s.sprite->maskInteraction;
        if (mode == SpriteMaskInteraction::VisibleInsideMask && masks.empty()) continue;
        cairo_save(p.cr);
        if (mode == SpriteMaskInteraction::VisibleInsideMask) {
            for (const Box& m : masks) PathBox(p, m);  // one winding: their union
            cairo_clip(p.cr);
        }
        cairo_push_group(p.cr);
        SetColor(p.cr, s.sprite->color, 1.f);
        PathBox(p, s.box);
        cairo_fill(p.cr);
        // Named in a corner like a sprite of the UI, so a mark does not hide the name of what it lies on.
        DrawSpriteName(p, s.box, s.sprite->sprite, 1.f);
        if (mode == SpriteMaskInteraction::VisibleOutsideMask) {
            cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
            for (const Box& m : masks) PathBox(p, m);
            cairo_fill(p.cr);
            cairo_set_operator(p.cr, CAIRO_OPERATOR_OVER);
        }
        cairo_pop_group_to_source(p.cr);
        cairo_paint(p.cr);
        cairo_restore(p.cr);
    }
    for (const TextMesh* t : world.FindAllComponents<TextMesh>()) {
        if (!t->isLive() || t->text.empty() || t->color.a <= 0.f) continue;
        Vector3 at = camera.WorldToScreen(t->object()->position() + t->offset);
        if ((!camera.orthographic && at.z <= camera.nearClipPlane) || at.x < 0.f || at.y < 0.f ||
            at.x > static_cast<float>(camera.pixelWidth()) || at.y > static_cast<float>(camera.pixelHeight()))
            continue;
        TextStyle style;
        style.pixels = t->fontSize * p.sy;
        if (style.pixels <= 0.5) continue;
        style.color = t->color;
        style.alignment = static_cast<int>(TextAlignment::MiddleCenter);
        style.wrap = false;
        style.truncate = false;
        const double w = static_cast<double>(Screen::width()), h = style.pixels / p.sy * 2.0;
        ++p.stats.labels;
        p.stats.missingGlyphs += DrawText(
            p, t->text, style,
            ToImage(p, UiRect::Rect{static_cast<float>(at.x - w / 2), static_cast<float>(at.y - h / 2),
                                    static_cast<float>(w), static_cast<float>(h)}),
            1.f);
    }
}

// Font caches live until exit; freeing them then keeps leak checkers quiet about them. The text
// layout's font map loads fontconfig on a thread of its own: listing its families waits for that,
// as finishing fontconfig under a load aborts.
void ReleaseFonts() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    g_free(families);
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}

bool Draw(World& world, const Color* clear, const Camera* view, RenderTexture& target,
          UiRenderer::Stats* stats) {
    static const bool releaseAtExit = std::atexit(ReleaseFonts) == 0;
    (void)releaseAtExit;
    if (!target.isValid()) {
        Log::Error("UiRenderer: the render target is empty");
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.surface()), CAIRO_FORMAT_ARGB32, target.width(),
        target.height(), target.stride());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::Error(std::string("UiRenderer: ") + cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    Color bg = clear ? *clear : Color::black();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(UiRenderer::kFontFamily);
    Pass pass{cr,
              layout,
              font,
              static_cast<double>(target.width()) / Screen::width(),
              static_cast<double>(target.height()) / Screen::height(),
              static_cast<double>(target.height()),
              {},
              {}};
    if (view != nullptr) DrawWorld(pass, world, *view);
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        pass.clips.clear();
        const Object* root = canvas->object();
        // The root's own parents (none for a root canvas in a scene) add their groups too.
        float above = root->parent() ? CanvasGroup::EffectiveAlpha(root->parent()) : 1.f;
        DrawTree(pass, root, above, true, false);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool ok = status == CAIRO_STATUS_SUCCESS;
    if (!ok) Log::Error(std::string("UiRenderer: ") + cairo_status_to_string(status));
    cairo_surface_destroy(surface);
    if (stats != nullptr) *stats = pass.stats;
    return ok;
}
}  // namespace

bool UiRenderer::Render(World& world, const Camera& camera, RenderTexture& target, Stats* stats) {
    return Draw(world, &camera.backgroundColor,
                camera.renderType == Camera::RenderType::Base ? &camera : nullptr, target, stats);
}

bool UiRenderer::RenderScreen(World& world, RenderTexture& target, Stats* stats) {
    std::vector<Camera*> cameras = Camera::allCameras(world);
    return Draw(world, cameras.empty() ? nullptr : &cameras.front()->backgroundColor, Camera::main(world),
                target, stats);
}

}  // namespace engine
