#include "engine/render/UiRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/popups/Popup.h"
#include "engine/render/RenderTexture.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
constexpr double kSpriteNameMaxPixels = 22.0;

struct Pass {
    cairo_t* cr;
    double sx, sy;  // screen pixel to image pixel
    double height;  // image height, for the flip of y
    // Content objects of scroll views seen above, with the screen rectangle that clips them.
    std::vector<std::pair<const Object*, UiRect::Rect>> clips;
};

void SetColor(cairo_t* cr, Color c, float alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, static_cast<double>(c.a) * alpha);
}

// Screen rectangle (origin bottom left) to the image's (origin top left).
void PathRect(const Pass& p, const UiRect::Rect& r) {
    cairo_rectangle(p.cr, r.x * p.sx, p.height - (r.y + r.height) * p.sy, r.width * p.sx, r.height * p.sy);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (true) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

// Lines laid out in a box by an alignment number (row by row from the upper left).
void DrawText(const Pass& p, std::string_view text, double size, int alignment, double left, double top,
              double width, double height) {
    cairo_t* cr = p.cr;
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    std::vector<std::string_view> lines = Lines(text);
    double block = fe.height * static_cast<double>(lines.size());
    int col = alignment % 3, row = alignment / 3;
    double y = row == 0 ? top : row == 1 ? top + (height - block) / 2 : top + height - block;
    std::string line;
    for (std::string_view l : lines) {
        line.assign(l);
        cairo_text_extents_t te;
        cairo_text_extents(cr, line.c_str(), &te);
        double x = col == 0   ? left
                   : col == 1 ? left + (width - te.x_advance) / 2
                              : left + width - te.x_advance;
        cairo_move_to(cr, x, y + fe.ascent);
        cairo_show_text(cr, line.c_str());
        y += fe.height;
    }
}

void DrawImage(const Pass& p, const Image& image, const UiRect::Rect& r, float alpha) {
    float a = image.color.a * alpha;
    if (a <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    SetColor(p.cr, image.color, alpha);
    PathRect(p, r);
    cairo_fill(p.cr);
    if (image.sprite.empty()) return;
    // The name, in black or white against the fill, clipped to the rectangle.
    float luma = 0.299f * image.color.r + 0.587f * image.color.g + 0.114f * image.color.b;
    float ink = luma > 0.5f ? 0.f : 1.f;
    double w = r.width * p.sx, h = r.height * p.sy;
    double size = std::min(kSpriteNameMaxPixels * std::min(p.sx, p.sy) * 2.0, h * 0.4);
    if (size < 4.0) return;
    cairo_save(p.cr);
    PathRect(p, r);
    cairo_clip(p.cr);
    cairo_set_source_rgba(p.cr, ink, ink, ink, 0.6 * a);
    DrawText(p, image.sprite, size, static_cast<int>(TextAlignment::MiddleCenter), r.x * p.sx,
             p.height - (r.y + r.height) * p.sy, w, h);
    cairo_restore(p.cr);
}

void DrawLabel(const Pass& p, const TextGraphic& label, const Object* o, float alpha) {
    if (label.color.a * alpha <= 0.f) return;
    std::string text = label.visibleText();
    if (text.empty()) return;
    UiRect::Rect r = UiRect::ScreenRectOf(o);
    double size = label.fontSize * UiRect::ScreenPlacement(o).scale.y * p.sy;
    if (size <= 0.5) return;
    SetColor(p.cr, label.color, alpha);
    DrawText(p, text, size, static_cast<int>(label.alignment), r.x * p.sx, p.height - (r.y + r.height) * p.sy,
             r.width * p.sx, r.height * p.sy);
}

float OwnAlpha(const Object* o) {
    float a = 1.f;
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (g->enabled()) a *= g->alpha();
    }
    return a;
}

void DrawTree(Pass& p, const Object* o, float alpha, bool isRoot) {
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
            PathRect(p, rect);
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
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(p, *image, UiRect::ScreenRectOf(o), alpha);
        } else if (const auto* label = dynamic_cast<const TextGraphic*>(c.get())) {
            DrawLabel(p, *label, o, alpha);
        }
    }
    for (const Object* child : o->children()) DrawTree(p, child, alpha, false);
    if (clipped) cairo_restore(p.cr);
}

// Font caches live until exit; freeing them then keeps leak checkers quiet about them.
void ReleaseFonts() {
    cairo_debug_reset_static_data();
    FcFini();
}

bool Draw(World& world, const Color* clear, RenderTexture& target) {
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
    cairo_select_font_face(cr, UiRenderer::kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    Pass pass{cr,
              static_cast<double>(target.width()) / Screen::width(),
              static_cast<double>(target.height()) / Screen::height(),
              static_cast<double>(target.height()),
              {}};
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        pass.clips.clear();
        const Object* root = canvas->object();
        // The root's own parents (none for a root canvas in a scene) add their groups too.
        float above = root->parent() ? CanvasGroup::EffectiveAlpha(root->parent()) : 1.f;
        DrawTree(pass, root, above, true);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool ok = status == CAIRO_STATUS_SUCCESS;
    if (!ok) Log::Error(std::string("UiRenderer: ") + cairo_status_to_string(status));
    cairo_surface_destroy(surface);
    return ok;
}
}  // namespace

bool UiRenderer::Render(World& world, const Camera& camera, RenderTexture& target) {
    return Draw(world, &camera.backgroundColor, target);
}

bool UiRenderer::RenderScreen(World& world, RenderTexture& target) {
    std::vector<Camera*> cameras = Camera::allCameras(world);
    return Draw(world, cameras.empty() ? nullptr : &cameras.front()->backgroundColor, target);
}

}  // namespace engine
