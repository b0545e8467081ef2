#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/OrthographicProjection.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextTextureCache.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiRaycaster.h"

namespace platform::engine {
class Engine;
class GameObject;
}  // namespace platform::engine
namespace platform::ui {
class Graphic;
class Image;
class Text;
class TextMesh;
}  // namespace platform::ui

namespace platform::sdl {

class FontLibrary;
using engine::Vector2;
using engine::Vector3;

// Draws an engine's scene with an SDL renderer (a window's, or a software one over a surface for
// screenshots): first the 3D view through the scene's orthographic camera (the images of world canvases and
// the text meshes, farthest first, hierarchy order among equals), then the screen canvases in their drawing
// order. Images are plain colours or sprites, whole or filled in part; texts are laid out with their
// rich-text colours and sizes. What an alpha group fades is drawn fainter, and nothing at alpha 0.
class SceneRenderer {
public:
    // The view used when a scene has 3D content but no camera: world units are reference pixels with the
    // origin at the centre of the screen.
    static constexpr float kDefaultOrthographicSize = 960;

    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::vector<std::filesystem::path> spriteFolders);

    ui::Color clearColor{0.08f, 0.1f, 0.15f, 1};

    // Draws over the renderer's current viewport, which shows the game's screen of this size in its pixels,
    // each drawn as this many of the viewport's.
    void draw(engine::Engine& engine, Vector2 screenSize, float targetPixelsPerScreenPixel = 1);
    // Gives every camera the screen's size, so rays, hits and drawing agree.
    static void fitCameras(engine::Engine& engine, Vector2 screenSize);
    // The view the renderer draws 3D content through (the main camera's, or the default view).
    static physics::OrthographicProjection viewOf(engine::Engine& engine, Vector2 screenSize);

    // Screen points to the world for the pointer on world canvases: through the same view the renderer draws
    // with, at the UI system's screen size.
    static ui::UiRaycaster::ScreenToWorld screenToWorld(engine::Engine& engine);

    TextTextureCache& textTextures() { return texts; }

private:
    struct WorldItem {
        const ui::Graphic* graphic = nullptr;
        const ui::TextMesh* mesh = nullptr;
        float depth = 0;
    };

    void collectWorld(const engine::GameObject& object, const physics::OrthographicProjection& view,
                      std::vector<WorldItem>& items) const;
    ui::Rect projectRect(const ui::Rect& worldRect, float z, const physics::OrthographicProjection& view) const;
    void drawGraphic(const ui::Graphic& graphic, const ui::Rect& screenRect, const std::optional<ui::Rect>& clip);
    void drawImage(const ui::Image& image, const ui::Rect& screenRect, float alpha);
    void drawText(const ui::Text& text, const ui::Rect& screenRect, float alpha);
    void drawEmptyFieldCaret(const ui::Text& text, const ui::Rect& screenRect, float alpha);
    void drawTextMesh(const ui::TextMesh& mesh, const physics::OrthographicProjection& view);
    // Turned 3D content (a spinning tile): its rectangle's corners through the object's rotation and the
    // camera, drawn as a quad.
    void drawTurnedImage(const ui::Image& image, const physics::OrthographicProjection& view);
    void drawTurnedTextMesh(const ui::TextMesh& mesh, const physics::OrthographicProjection& view, int pixelSize);
    SDL_FPoint project(const engine::GameObject& object, Vector3 local, const physics::OrthographicProjection& view) const;
    void drawQuad(SDL_Texture* texture, const SDL_FPoint corners[4], const std::vector<Vector2>& outline, SDL_Color color);
    void setClip(const std::optional<ui::Rect>& clip);
    SDL_FRect toTarget(const ui::Rect& screenRect) const;

    SDL_Renderer* renderer;
    SpriteCache sprites;
    TextTextureCache texts;
    float screenHeight = 0;
    float scale = 1;
    bool clipping = false;
};

}  // namespace platform::sdl
