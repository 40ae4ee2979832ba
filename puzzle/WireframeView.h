// Shows a wireframe mesh (polygon bands and number quads, see WireframeMeshBuilder) with the
// shared wireframe material, sets its line width and colour, and hides the number glyphs.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "puzzle/PolygonData.h"
#include "puzzle/WireframeMeshBuilder.h"

namespace Korrimond {

// The view component; draws through the mesh filter and renderer on its own object.
class WireframeView : public Engine::MonoBehaviour {
public:
    static constexpr const char* MATERIAL_PATH = "Materials/Wireframe";
    static constexpr const char* LINE_WIDTH_PROPERTY = "_LineWidth";

    // Visits one glyph quad: its character, the mesh's UVs (written back afterwards), the
    // quad's first vertex and the polygon's place in the data.
    using NumberUvAction = std::function<void(char, std::vector<Engine::Vector2>&, int, int)>;

    // Keeps the data, the flag and the builder's band sizes, shows a mesh built by the
    // builder (this view owns it) and puts Material() on the renderer. The mesh must hold,
    // per polygon in data order, its band unless `withoutFrame`, then one quad per digit of
    // its Idx (WireframeMeshBuilder::AddPolygonData writes that layout).
    void Init(const Cairn::Geometry::WireframeMeshBuilder& builder, std::vector<PolygonData> data, bool withoutFrame);

    // This view's material; on first read the cached default.
    Engine::Material* Material();
    void SetMaterial(Engine::Material* material) { _material = material; }
    // One instance of the resource "Materials/Wireframe" for every view, made on first use;
    // null (logged) when it is missing.
    static Engine::Material* GetCachedDefaultMaterial();

    float LineWidth() const { return _lineWidth; }
    void SetLineWidth(float width);
    // "_LineWidth" of Material() := the line width. The default material is shared, so this
    // reaches every view that uses it.
    void ApplyShaderParams();

    // Every vertex colour of the shown mesh, bands and numbers alike.
    void SetColor(const Engine::Color& color);
    // Moves the UVs of every number quad far outside the glyph strip, where the shader
    // draws nothing.
    void HideNumbers();
    // Does nothing: hidden numbers stay hidden.
    void ShowNumbers() {}
    // Visits the number quads of the shown mesh in order; nothing without a filter, a mesh
    // or an action. Each polygon's band is skipped by its real vertex count (8 for a quad),
    // and a quad the mesh does not hold ends the walk.
    void ForNumberUvs(const NumberUvAction& action);

    Engine::Mesh* ShownMesh() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::MeshFilter* Filter();
    Engine::MeshRenderer* Renderer();
    int BandSize(std::size_t polygon) const;

    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::Material> _material;
    float _lineWidth = 1.0f;
    std::vector<PolygonData> _data;
    bool _withoutFrame = false;
    std::vector<int> _bandSizes;
    Engine::Ref<Engine::Mesh> _ownMesh;
};

} // namespace Korrimond
