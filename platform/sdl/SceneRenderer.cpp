/*
 * A frame is painted back to front. draw clears the target, gathers the text meshes and
 * world-canvas graphics of the object tree, sorts them by depth and draws them, then draws the
 * screen canvases on top in the UI's own order. Upright pictures go through drawImage and drawText
 * as screen rectangles; those turned against the camera have their corners projected and go
 * through drawQuad. The helpers read scale and screenHeight, which draw sets first, and share one
 * clip state that setClip tracks.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEncoding.h"
#include "platform/physics/OrthographicCamera.h"
#include "platform/sdl/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RuntimeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSystem.h"

namespace platform::sdl {

using ui::Rect;

namespace {

// Clamped first, since a colour above 1 would wrap round in eight bits; 0.5 gives 128.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color sdlColor(const ui::Color& c, float alpha) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)}; }

// Whether an object is turned against the camera, so that its rectangle is no longer upright on the screen.
bool isTurned(const engine::GameObject& object, const physics::OrthographicProjection& view) {
    // Compared with the view and not with the world axes, so an object turned along with the
    // camera counts as upright. The margin keeps rounding noise from sending upright pictures down
    // the corner-by-corner path.
    return engine::Quaternion::angle(object.transform().rotation(), view.rotation) > 0.5f;
}

bool inWorldCanvas(const ui::Graphic& graphic) {
    const ui::Canvas* canvas = graphic.canvas();
    // A graphic without a canvas counts as a screen one.
    return canvas && canvas->worldSpace;
}

// How a screen picture turned out of the screen's plane looks, as a flat card: its upright width and height
// times how far its own x and y axes still point across and up the screen; a negative factor is the card
// seen from behind, mirrored on that axis. A picture turned only within the screen's plane gives none.
std::optional<Vector2> cardTurn(const ui::Image& image) {
    const engine::Quaternion rotation = image.transform().rotation();
    // A turn within the screen's plane leaves the forward axis alone, so its z stays at 1.
    if ((rotation * Vector3::forward()).z > 0.9999f) return std::nullopt;
    // A turn of 60 degrees about the y axis gives (0.5, 1), half the width; a half turn gives (-1,
    // 1), the full width mirrored.
    return Vector2((rotation * Vector3::right()).x, (rotation * Vector3::up()).y);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target, FontLibrary& fonts, std::vector<std::filesystem::path> spriteFolders)
    : renderer(target), sprites(target, std::move(spriteFolders)), texts(target, fonts) {}

void SceneRenderer::fitCameras(engine::Engine& engine, Vector2 screenSize) {
    for (physics::OrthographicCamera* camera : engine.findObjectsOfType<physics::OrthographicCamera>(true))
        camera->screenSize = screenSize;
}

physics::OrthographicProjection SceneRenderer::viewOf(engine::Engine& engine, Vector2 screenSize) {
    if (const physics::OrthographicCamera* camera = physics::OrthographicCamera::main(engine)) {
        physics::OrthographicProjection view = camera->projection();
        // Set on this local projection, so the view fits the screen being drawn even if the camera
        // holds another size.
        view.screenSize = screenSize;
        return view;
    }
    // Without a main camera the view looks from far in front with a deep clip range, so objects
    // around z = 0 are still in view.
    physics::OrthographicProjection view;
    view.position = Vector3(0, 0, -1000);
    view.orthographicSize = kDefaultOrthographicSize;
    view.screenSize = screenSize;
    view.farClip = 100000;
    return view;
}

ui::UiRaycaster::ScreenToWorld SceneRenderer::screenToWorld(engine::Engine& engine) {
    // The returned function keeps this pointer, so it must not be called after the engine is gone.
    // It looks up the screen size and the camera on each call and thus follows their changes.
    engine::Engine* e = &engine;
    return [e](Vector2 point) {
        const ui::UiSystem* system = ui::UiSystem::of(*e);
        const Vector2 screen = system ? system->screenSize() : Vector2(1080, 1920);
        const Vector3 world = viewOf(*e, screen).screenToWorldPoint(Vector3(point.x, point.y, 0));
        return Vector2(world.x, world.y);
    };
}

SDL_FRect SceneRenderer::toTarget(const Rect& r) const {
    // The game's y runs up from the bottom and the target's runs down from the top, so the
    // rectangle's upper edge becomes its y. On a screen 1920 high at scale 0.5, a rectangle from y
    // 100 to 300 lands at y 810 with height 100.
    return {r.min.x * scale, (screenHeight - r.max().y) * scale, r.size.x * scale, r.size.y * scale};
}

Rect SceneRenderer::projectRect(const Rect& worldRect, float z, const physics::OrthographicProjection& view) const {
    const Vector3 a = view.worldToScreenPoint(Vector3(worldRect.min.x, worldRect.min.y, z));
    const Vector3 b = view.worldToScreenPoint(Vector3(worldRect.max().x, worldRect.max().y, z));
    // Either corner may come out lower or further left once projected, so the smaller values are
    // taken and the size stays positive. Two corners are enough only because turned images take
    // another path.
    const Vector2 low(std::min(a.x, b.x), std::min(a.y, b.y));
    return Rect(low, Vector2(std::abs(a.x - b.x), std::abs(a.y - b.y)));
}

void SceneRenderer::setClip(const std::optional<Rect>& clip) {
    if (!clip) {
        // The flag saves a call to SDL when no clip is set.
        if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
        clipping = false;
        return;
    }
    const SDL_FRect f = toTarget(*clip);
    // SDL clips to whole pixels: the corner is rounded down and the size up, and the size is never
    // negative.
    const SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                     std::max(0, static_cast<int>(std::ceil(f.w))), std::max(0, static_cast<int>(std::ceil(f.h)))};
    SDL_RenderSetClipRect(renderer, &r);
    clipping = true;
}

void SceneRenderer::collectWorld(const engine::GameObject& object, const physics::OrthographicProjection& view,
                                 std::vector<WorldItem>& items) const {
    // Returning here leaves out the whole subtree as well, as children are reached only through
    // their parent.
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        const engine::Component* c = object.component(i);
        if (const auto* mesh = dynamic_cast<const ui::TextMesh*>(c)) {
            if (mesh->isDrawn() && !mesh->text.empty())
                items.push_back({nullptr, mesh, view.worldToScreenPoint(object.transform().position()).z});
        } else if (const auto* graphic = dynamic_cast<const ui::Graphic*>(c)) {
            // Graphics of screen canvases are left for the second pass of draw, or they would be
            // painted twice.
            if (graphic->isDrawn() && inWorldCanvas(*graphic))
                items.push_back({graphic, nullptr, view.worldToScreenPoint(object.transform().position()).z});
        }
    }
    // Parents come before their children, and the sort in draw keeps that order among items of
    // equal depth.
    for (int i = 0; i < object.childCount(); ++i) collectWorld(*object.child(i), view, items);
}

void SceneRenderer::draw(engine::Engine& engine, Vector2 screenSize, float targetPixelsPerScreenPixel) {
    // Set before anything is placed, since toTarget and project read it together with scale.
    screenHeight = screenSize.y;
    sprites.useRuntime(ui::RuntimeSprites::find(engine));
    scale = targetPixelsPerScreenPixel > 0 ? targetPixelsPerScreenPixel : 1;
    // Blending is off for the clear, so the colour replaces whatever the last frame left.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, channel(clearColor.r), channel(clearColor.g), channel(clearColor.b), 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    const physics::OrthographicProjection view = viewOf(engine, screenSize);
    std::vector<WorldItem> world;
    for (int i = 0; i < engine.rootCount(); ++i) collectWorld(*engine.root(i), view, world);
    // Greater depth is farther away and is painted first, so nearer items cover it. The sort must
    // be stable: pictures in one plane would otherwise lose their parent-before-child order.
    std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    for (const WorldItem& item : world) {
        if (item.mesh) {
            // Text meshes and turned images are drawn unclipped, so the clip of the item before
            // must be lifted.
            setClip(std::nullopt);
            drawTextMesh(*item.mesh, view);
            continue;
        }
        if (const auto* image = dynamic_cast<const ui::Image*>(item.graphic); image && isTurned(image->gameObject(), view)) {
            setClip(std::nullopt);
            drawTurnedImage(*image, view);
            continue;
        }
        const float z = item.graphic->transform().position().z;
        std::optional<Rect> clip = item.graphic->clipRect();
        // In a world canvas the clip is in world units like the graphic's rectangle, so both go
        // through the same projection.
        if (clip) clip = projectRect(*clip, z, view);
        drawGraphic(*item.graphic, projectRect(item.graphic->worldRect(), z, view), clip);
    }

    // Screen canvases come after the world and so cover it. Their rectangles are used as screen
    // pixels without a projection.
    for (const ui::Graphic* graphic : ui::UiRaycaster::drawOrder(engine)) {
        if (inWorldCanvas(*graphic)) continue;
        drawGraphic(*graphic, graphic->worldRect(), graphic->clipRect());
    }
    // Lifted at the end, or the next frame's clear would fill only the last clip.
    setClip(std::nullopt);
    texts.endFrame();
}

void SceneRenderer::drawGraphic(const ui::Graphic& graphic, const Rect& screenRect, const std::optional<Rect>& clip) {
    const float alpha = graphic.groupAlpha();
    // Invisible or empty graphics leave before the clip is touched, which saves SDL calls.
    if (alpha <= 0.001f || screenRect.size.x <= 0 || screenRect.size.y <= 0) return;
    if (clip && (clip->size.x <= 0 || clip->size.y <= 0)) return;
    setClip(clip);
    if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) drawImage(*image, screenRect, alpha);
    else if (const auto* text = dynamic_cast<const ui::Text*>(&graphic)) drawText(*text, screenRect, alpha);
}

void SceneRenderer::drawImage(const ui::Image& image, const Rect& screenRect, float alpha) {
    if (image.color.a * alpha <= 0.001f) return;
    // With no sprite, the image is drawn as a plain rectangle in its colour.
    const SpriteCache::Sprite* sprite = image.sprite.empty() ? nullptr : sprites.sprite(image.sprite);
    // World images need no card turn here, as draw sends the turned ones to drawTurnedImage.
    const std::optional<Vector2> turn = inWorldCanvas(image) ? std::nullopt : cardTurn(image);
    Rect drawn = screenRect;
    if (turn) {
        // The upright card is fitted first, so a kept aspect does not undo the narrowing.
        const ui::RectTransform* area = image.rectTransform();
        const Vector3 lossy = image.transform().lossyScale();
        // The size before the turn comes from the image's own rectangle and scale. screenRect
        // already bounds the turned picture, so starting from it would narrow twice: a card 200
        // wide at factor 0.5 would shrink to 50 instead of 100.
        const Vector2 upright = area ? Vector2(area->size().x * std::fabs(lossy.x), area->size().y * std::fabs(lossy.y)) : screenRect.size;
        drawn.size = upright;
        drawn.min = screenRect.center() - upright * 0.5f;
    }
    SDL_FRect target = toTarget(drawn);
    if (sprite && image.preserveAspect && sprite->height > 0 && target.h > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // The sprite is fitted inside the target and centred: a square sprite in a 200 x 100
        // target becomes 100 x 100, moved 50 to the right.
        if (target.w / target.h > aspect) {
            const float w = target.h * aspect;
            target.x += (target.w - w) / 2;
            target.w = w;
        } else {
            const float h = target.w / aspect;
            target.y += (target.h - h) / 2;
            target.h = h;
        }
    }
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (turn) {
        const float w = target.w * std::fabs(turn->x);
        const float h = target.h * std::fabs(turn->y);
        // The card narrows about its own centre: at factor -0.5, a width of 200 becomes 100,
        // starts 50 further right and is mirrored.
        target = {target.x + (target.w - w) / 2, target.y + (target.h - h) / 2, w, h};
        if (turn->x < 0) flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_HORIZONTAL);
        if (turn->y < 0) flip = static_cast<SDL_RendererFlip>(flip | SDL_FLIP_VERTICAL);
    }
    const SDL_Color color = sdlColor(image.color, alpha);
    // A partly filled image is drawn as a polygon. Its outline is in fractions of the rectangle
    // with y up, hence the 1 - y for both the position and the texture. The fill uncovers the
    // sprite rather than squeezing it.
    if (image.type == ui::Image::Type::Filled && image.fillAmount() < 1) {
        const std::vector<Vector2> outline = image.fillOutline();
        // Fewer than three points enclose no area.
        if (outline.size() < 3) return;
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(outline.size());
        for (const Vector2& p : outline)
            vertices.push_back({{target.x + p.x * target.w, target.y + (1 - p.y) * target.h}, color, {p.x, 1 - p.y}});
        std::vector<int> indices;
        // A fan round point 0: five points give (0,1,2), (0,2,3) and (0,3,4). This covers the
        // outline only if each line from point 0 to another point stays inside it.
        for (size_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        if (sprite) {
            // The colour travels with the vertices here, so the texture's own tint is set to
            // neutral.
            SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sprite->texture, 255);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, sprite ? sprite->texture : nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    if (sprite) {
        // Images with the same sprite share its texture, and the texture keeps its last tint, so
        // both values are set before each copy.
        SDL_SetTextureColorMod(sprite->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(sprite->texture, color.a);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, sprite->texture, nullptr, &target);
        else SDL_RenderCopyExF(renderer, sprite->texture, nullptr, &target, 0, nullptr, flip);
        return;
    }
    // An opaque fill needs no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &target);
}

void SceneRenderer::drawText(const ui::Text& text, const Rect& screenRect, float alpha) {
    if (text.text.empty()) {
        // Empty text gives no piece to measure a caret against, so it has its own path.
        if (text.caretIndex == 0) drawEmptyFieldCaret(text, screenRect, alpha);
        return;
    }
    std::vector<ui::TextRun> runs = text.runs();
    if (runs.empty()) return;
    // A turned label is laid out upright in its own rectangle and then turned about its centre; the screen
    // rectangle bounds the turned one, so a quarter turn swaps its sides back.
    const float turn = std::remainder(text.transform().eulerAngles().z, 360.0f);
    // The remainder brings the angle into -180 to 180, so 359.8 counts as -0.2 and the text is
    // drawn as upright.
    const bool turned = std::fabs(turn) > 0.5f;
    Rect upright = screenRect;
    // True between 45 and 135 degrees either way. A label of 100 x 30 turned by 90 has bounds of
    // 30 x 100, and swapping the sides gives the layout its 100 x 30 back.
    if (std::fabs(std::fabs(turn) - 90.0f) < 45.0f) {
        upright.size = {screenRect.size.y, screenRect.size.x};
        upright.min = screenRect.center() - upright.size * 0.5f;
    }
    // Drawing pixels per unit of the label's own rectangle, which takes in the scales above it:
    // 400 units shown over 200 pixels give 0.5, so a font of size 40 is drawn at 20. A rectangle
    // without width falls back to the canvas's scale.
    float pixelsPerUnit = 1;
    if (const ui::RectTransform* area = text.rectTransform(); area && area->size().x > 0)
        pixelsPerUnit = upright.size.x * scale / area->size().x;
    else if (const ui::Canvas* canvas = text.canvas())
        pixelsPerUnit = canvas->scaleFactor() * scale;
    const SDL_FRect box = toTarget(upright);
    const SDL_FPoint centre{box.x + box.w / 2, box.y + box.h / 2};
    const std::string& font = text.font;
    // Layout measures through the same cache that makes the pictures, with the same font, size and
    // style.
    const auto measure = [this, &font](const std::string& utf8, const ui::TextStyle& style, int pixelSize) {
        return texts.measure(font, pixelSize, style.bold, style.italic, utf8);
    };
    // Shrinking comes before the layout, which then works with the reduced runs.
    if (text.bestFit)
        runs = TextLayout::fitOnOneLine(std::move(runs), pixelsPerUnit, box.w, static_cast<float>(text.bestFitMinSize), measure);
    const auto pieces = TextLayout::layOut(runs, pixelsPerUnit, {box.w, box.h}, text.alignment, text.lineSpacing, measure);
    for (const TextLayout::Piece& piece : pieces) {
        const TextTextureCache::Entry* picture = texts.picture(font, piece.pixelSize, piece.style.bold, piece.style.italic, piece.utf8);
        if (!picture) continue;
        const SDL_Color color = sdlColor(piece.style.color, alpha);
        if (color.a == 0) continue;
        SDL_SetTextureColorMod(picture->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(picture->texture, color.a);
        // Whole pixels keep the picture sharp, since it is drawn at its own size.
        const SDL_FRect target{std::round(box.x + piece.position.x), std::round(box.y + piece.position.y),
                               static_cast<float>(picture->width), static_cast<float>(picture->height)};
        if (!turned) {
            SDL_RenderCopyF(renderer, picture->texture, nullptr, &target);
            continue;
        }
        // The game turns counter-clockwise with y up; the screen turns clockwise with y down.
        const SDL_FPoint pivot{centre.x - target.x, centre.y - target.y};
        SDL_RenderCopyExF(renderer, picture->texture, nullptr, &target, -turn, &pivot, SDL_FLIP_NONE);
    }
    // An edited field's caret and selection, on a one-line text (the field's own plain text).
    if (!turned && pieces.size() == 1 && (text.caretIndex >= 0 || text.selectionEnd > text.selectionBegin)) {
        const TextLayout::Piece& piece = pieces.front();
        // The indices count UTF-16 units, so the text is cut in that form and turned back into
        // UTF-8 to be measured.
        const std::u16string shown = engine::fromUtf8(piece.utf8);
        const auto offset = [&](int index) {
            // An index past the end, as after the text got shorter, is taken as the end.
            const int n = std::clamp(index, 0, static_cast<int>(shown.size()));
            return measure(engine::toUtf8(shown.substr(0, static_cast<size_t>(n))), piece.style, piece.pixelSize).x;
        };
        const float x0 = box.x + piece.position.x;
        const float y0 = box.y + piece.position.y;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (text.selectionEnd > text.selectionBegin) {
            const float a = offset(text.selectionBegin);
            const float b = offset(text.selectionEnd);
            // The mark is painted over the text, so it is partly transparent and the letters show
            // through.
            SDL_SetRenderDrawColor(renderer, 77, 163, 255, static_cast<Uint8>(110 * alpha));
            const SDL_FRect mark{x0 + a, y0, b - a, piece.size.y};
            SDL_RenderFillRectF(renderer, &mark);
        }
        if (text.caretIndex >= 0) {
            const SDL_Color ink = sdlColor(piece.style.color, alpha);
            SDL_SetRenderDrawColor(renderer, ink.r, ink.g, ink.b, ink.a);
            // The bar starts one pixel before the letter boundary and grows with the line: 2
            // pixels wide up to a height of 32, 3 at 48.
            const SDL_FRect bar{x0 + offset(text.caretIndex) - 1, y0, std::max(2.0f, piece.size.y / 16), piece.size.y};
            SDL_RenderFillRectF(renderer, &bar);
        }
    }
}

void SceneRenderer::drawEmptyFieldCaret(const ui::Text& text, const Rect& screenRect, float alpha) {
    const SDL_FRect box = toTarget(screenRect);
    float pixelsPerUnit = 1;
    if (const ui::RectTransform* area = text.rectTransform(); area && area->size().x > 0)
        pixelsPerUnit = screenRect.size.x * scale / area->size().x;
    // With no text to measure, the line height is taken as 1.2 times the font size, but no taller
    // than the box.
    const float height = std::min(box.h, text.fontSize * pixelsPerUnit * 1.2f);
    // The alignment values go row by row in threes, so the remainder is 0 for left, 1 for centre
    // and 2 for right.
    const int column = static_cast<int>(text.alignment) % 3;
    // The small offsets keep the bar off the edges of the box.
    const float x = column == 0 ? box.x + 2 : column == 1 ? box.x + box.w / 2 : box.x + box.w - 4;
    const SDL_Color ink = sdlColor(text.color, alpha);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ink.r, ink.g, ink.b, ink.a);
    const SDL_FRect bar{x, box.y + (box.h - height) / 2, std::max(2.0f, height / 16), height};
    SDL_RenderFillRectF(renderer, &bar);
}

void SceneRenderer::drawTextMesh(const ui::TextMesh& mesh, const physics::OrthographicProjection& view) {
    const engine::GameObject& object = mesh.gameObject();
    const float alpha = ui::CanvasGroup::alphaOf(object);
    const SDL_Color color = sdlColor(mesh.color, alpha);
    if (color.a == 0) return;
    const float worldHeight = static_cast<float>(mesh.fontSize) * mesh.characterSize * std::abs(object.transform().lossyScale().y);
    // World height becomes screen pixels and then drawing pixels: font size 50 x character size
    // 0.1 x scale 2 is 10 units, which at 0.25 units per pixel and scale 0.5 gives 20.
    const int pixelSize = static_cast<int>(std::lround(worldHeight / view.unitsPerPixel() * scale));
    // Text this small could not be read and is skipped; this also keeps zero out of the division
    // in drawTurnedTextMesh.
    if (pixelSize < 2) return;
    if (isTurned(object, view)) {
        drawTurnedTextMesh(mesh, view, pixelSize);
        return;
    }
    const Vector3 screenPoint = view.worldToScreenPoint(object.transform().position());
    const Vector2 at(screenPoint.x * scale, (screenHeight - screenPoint.y) * scale);

    // Lines stacked around the anchor point; each line centred, left- or right-aligned on it.
    std::vector<std::string> lines;
    std::string all = engine::toUtf8(mesh.text);
    // The text after the last line break is a line too, so there is at least one. "a", a blank
    // line and "b" give three, and the blank one keeps its place.
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Measured on an empty string, so the lines all get the same height whatever they hold.
    const float lineHeight = texts.measure(mesh.font, pixelSize, false, false, "").y;
    const float total = lineHeight * static_cast<float>(lines.size());
    // The anchor counts row by row from the top left: 4 is row 1, column 1, the middle.
    const int column = static_cast<int>(mesh.anchor) % 3;
    const int row = static_cast<int>(mesh.anchor) / 3;
    // On the target y runs down, so the block starts above the anchor point by none, half or all
    // of its height.
    float top = at.y - (row == 0 ? 0 : row == 1 ? total / 2 : total);
    for (const std::string& line : lines) {
        if (const TextTextureCache::Entry* picture = texts.picture(mesh.font, pixelSize, false, false, line)) {
            const float w = static_cast<float>(picture->width);
            const float left = at.x - (column == 0 ? 0 : column == 1 ? w / 2 : w);
            SDL_SetTextureColorMod(picture->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(picture->texture, color.a);
            const SDL_FRect target{std::round(left), std::round(top), w, static_cast<float>(picture->height)};
            SDL_RenderCopyF(renderer, picture->texture, nullptr, &target);
        }
        // Outside the test, so a line without a picture still takes up its height.
        top += lineHeight;
    }
}

SDL_FPoint SceneRenderer::project(const engine::GameObject& object, Vector3 local,
                                   const physics::OrthographicProjection& view) const {
    // The object's transform brings in its turn and scale, the view gives screen pixels, and the
    // last step flips y as toTarget does.
    const Vector3 p = view.worldToScreenPoint(object.transform().transformPoint(local));
    return {p.x * scale, (screenHeight - p.y) * scale};
}

// Corners run from the bottom left through the bottom right and top right to the top left. The
// third is not read, since it follows from the other three.
void SceneRenderer::drawQuad(SDL_Texture* texture, const SDL_FPoint corners[4], const std::vector<Vector2>& outline,
                             SDL_Color color) {
    if (outline.size() < 3) return;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The quad is a parallelogram on the screen (an orthographic view keeps parallels), so a normalised point
    // lands at corner 0 plus its share of the two edges from there.
    const SDL_FPoint across{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    const SDL_FPoint up{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size());
    for (const Vector2& p : outline)
        vertices.push_back({{corners[0].x + across.x * p.x + up.x * p.y, corners[0].y + across.y * p.x + up.y * p.y},
                            color,
                            {p.x, 1 - p.y}});
    std::vector<int> indices;
    // The same fan as in drawImage; a full picture of four points gives two triangles.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SceneRenderer::drawTurnedImage(const ui::Image& image, const physics::OrthographicProjection& view) {
    const float alpha = image.groupAlpha();
    const ui::RectTransform* area = image.rectTransform();
    // The corners come from the image's own rectangle, so an image without one is not drawn.
    if (!area || alpha <= 0.001f || image.color.a * alpha <= 0.001f) return;
    const Rect r = area->rect();
    const engine::GameObject& object = image.gameObject();
    const SDL_FPoint corners[4] = {project(object, Vector3(r.min.x, r.min.y, 0), view),
                                   project(object, Vector3(r.max().x, r.min.y, 0), view),
                                   project(object, Vector3(r.max().x, r.max().y, 0), view),
                                   project(object, Vector3(r.min.x, r.max().y, 0), view)};
    const SpriteCache::Sprite* sprite = image.sprite.empty() ? nullptr : sprites.sprite(image.sprite);
    // A whole image passes the unit square, so full and partial fills share one path.
    const std::vector<Vector2> outline = image.type == ui::Image::Type::Filled && image.fillAmount() < 1
                                             ? image.fillOutline()
                                             : std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    drawQuad(sprite ? sprite->texture : nullptr, corners, outline, sdlColor(image.color, alpha));
}

// Called from drawTextMesh, which has already ruled out invisible text and sizes under 2 pixels.
// The lines are rendered upright and laid out in the mesh's own units, then project turns their
// corners.
void SceneRenderer::drawTurnedTextMesh(const ui::TextMesh& mesh, const physics::OrthographicProjection& view, int pixelSize) {
    const engine::GameObject& object = mesh.gameObject();
    const SDL_Color color = sdlColor(mesh.color, ui::CanvasGroup::alphaOf(object));
    // The mesh's own units: the font's size is fontSize x characterSize of them.
    const float unitsPerPixel = static_cast<float>(mesh.fontSize) * mesh.characterSize / static_cast<float>(pixelSize);
    const std::string all = engine::toUtf8(mesh.text);
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float lineHeight = texts.measure(mesh.font, pixelSize, false, false, "").y * unitsPerPixel;
    const float total = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(mesh.anchor) % 3;
    const int row = static_cast<int>(mesh.anchor) / 3;
    // In the mesh's own space y runs up, so the signs are the reverse of drawTextMesh: the block
    // starts above the anchor by adding and each line steps down by subtracting.
    float top = row == 0 ? 0 : row == 1 ? total / 2 : total;
    for (const std::string& line : lines) {
        if (const TextTextureCache::Entry* picture = texts.picture(mesh.font, pixelSize, false, false, line)) {
            const float w = static_cast<float>(picture->width) * unitsPerPixel;
            const float h = static_cast<float>(picture->height) * unitsPerPixel;
            // The anchor point is the origin of this space, so a centred line runs from -w / 2 to
            // w / 2.
            const float left = -(column == 0 ? 0 : column == 1 ? w / 2 : w);
            const SDL_FPoint corners[4] = {project(object, Vector3(left, top - h, 0), view),
                                           project(object, Vector3(left + w, top - h, 0), view),
                                           project(object, Vector3(left + w, top, 0), view),
                                           project(object, Vector3(left, top, 0), view)};
            drawQuad(picture->texture, corners, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color);
        }
        top -= lineHeight;
    }
}

}  // namespace platform::sdl
