// Test screens for the SDK wrappers: each draws, on every pass of the development overlay, a
// column of full-width buttons that show one wrapper's configuration and state and call its
// operations. Keys are never shown in the clear; the social profile's e-mail and id only in
// development builds. `TestDrawer` shows a point set with its Voronoi edges and Delaunay
// triangulation as lines in the world, a check of the photo import's triangulation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

// One row of a test screen: a button (clicked: `click`, when there is one) or a label, at
// `y` times the screen height.
struct SdkTestRow {
    enum class Kind { Button, Label };
    float y = 0.0f;
    Kind kind = Kind::Button;
    std::string caption;
    std::function<void()> click;
};

// The shared column layout of the four screens.
class SdkTestScreen : public Engine::MonoBehaviour {
public:
    // The screens by name, as --test-screen takes them.
    static constexpr const char* APPSFLYER = "appsflyer";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* IRONSOURCE = "ironsource";
    static constexpr const char* TAPDAQ = "tapdaq";
    static const std::vector<std::string>& Names();
    // Opens the screen `name` (one of Names) on a new object kept across scenes and shows the
    // overlay it draws on; null for an unknown name or in a release build.
    static SdkTestScreen* Open(const std::string& name);

    // The text shown for a key: a fixed mask that tells only whether one is set.
    static std::string Masked(const std::string& key);

    // The rows of this pass (the states and versions are read on each call).
    virtual std::vector<SdkTestRow> Rows() = 0;
    // The rows' width as a share of the screen width.
    virtual float ButtonWidth() const { return 0.8f; }
    virtual float LabelWidth() const { return 0.8f; }
    virtual Engine::Color LabelColor() const { return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f); }

    // One pass: the button font size becomes 0.035 of the screen height, then the rows.
    void DrawPass();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class TestAppsflyer : public SdkTestScreen {
public:
    std::vector<SdkTestRow> Rows() override;
};

class TestFacebook : public SdkTestScreen {
public:
    static constexpr int LABEL_FONT_SIZE = 30;
    std::vector<SdkTestRow> Rows() override;
    float LabelWidth() const override { return 0.4f; }
    Engine::Color LabelColor() const override { return Engine::Color(1.0f, 0.92f, 0.016f, 1.0f); }

protected:
    // Asks for the profile, e-mail and friends when already logged in.
    void Start() override;
};

class TestIronSource : public SdkTestScreen {
public:
    std::vector<SdkTestRow> Rows() override;
};

class TestTapdaq : public SdkTestScreen {
public:
    std::vector<SdkTestRow> Rows() override;
};

// A debug drawing of a triangulation: red spheres (drawn as small rings) at the points, the
// Voronoi edges in white, the Delaunay segments in magenta and the map's frame in yellow. Each
// line is an engine line renderer under the drawer's object, rebuilt by Redraw.
class TestDrawer : public Engine::MonoBehaviour {
public:
    struct Segment {
        std::optional<Engine::Vector2> from;
        std::optional<Engine::Vector2> to;
    };
    struct Line {
        Engine::Vector3 from;
        Engine::Vector3 to;
        Engine::Color color;
    };
    static constexpr float POINT_RADIUS = 0.2f;
    static constexpr int RING_SIDES = 12;

    std::vector<Engine::Vector3> Points;
    float MapWidth = 500.0f;
    float MapHeight = 500.0f;
    std::optional<std::vector<Segment>> Edges;
    std::optional<std::vector<Segment>> DelaunayTriangulation;
    bool DrawVoronoyGrid = true;

    // The lines of the drawing, in drawing order: the point rings, the edges, the
    // triangulation, the frame. Segments missing an end are left out.
    std::vector<Line> Lines() const;
    // Replaces the drawn lines with Lines().
    void Redraw();
    int DrawnLines() const { return static_cast<int>(_drawn.size()); }

protected:
    void Start() override { Redraw(); }

private:
    std::vector<Engine::Ref<Engine::GameObject>> _drawn;
};
