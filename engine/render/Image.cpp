/*
 * Builds the vertices of a UI image from its sprite, its display settings and the rect it is
 * given. The setters store a value and mark the vertices dirty only when it really changes.
 * PopulateMesh reads those fields and either hands a rect and its texture coordinates to
 * SpriteGeometry or, for fills, goes through Filled, which trims the rect for straight fills and
 * passes the other methods to Radial. Radial writes its triangle fan into the lists itself, using
 * the angle and texture helpers at the top.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The texture coordinate of a point of `rect` when the rect shows `uv`.
Vector2 UVAt(const Vector2& point, const Rect& rect, const Rect& uv) {
    // A rect without width or height maps to the start of `uv` on that axis instead of dividing by
    // zero.
    const float fx = rect.width != 0 ? (point.x - rect.x) / rect.width : 0.0f;
    const float fy = rect.height != 0 ? (point.y - rect.y) / rect.height : 0.0f;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

// Where a ray from `center` at `angle` leaves the rect.
Vector2 Exit(const Vector2& center, float angle, const Rect& rect) {
    // `d` has length one, so `t` is a distance. On each axis only the side the ray faces is
    // tested, and the nearest hit wins. From the centre of a 200 x 100 rect at angle 0, t is 100.
    // `center` must lie in the rect or on its border, or the distances can turn negative.
    const Vector2 d(std::cos(angle), std::sin(angle));
    float t = 1e30f;
    // The small threshold drops an axis the ray runs along: the cosine of kPi / 2 is not exactly 0
    // in floats, and dividing by it would give a meaningless distance.
    if (d.x > 1e-6f) t = std::min(t, (rect.XMax() - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.XMin() - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.YMax() - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.YMin() - center.y) / d.y);
    if (t > 1e29f) t = 0;
    return center + d * t;
}

float Wrap(float angle) {
    // fmod keeps the sign of its input, so negative results are shifted up by a turn: -kPi / 2
    // becomes 3 * kPi / 2.
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

} // namespace

void Image::SetSprite(Engine::Sprite* sprite) {
    if (_sprite.Get() == sprite) return;
    _sprite.Reset(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    if (_type == type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(Engine::FillMethod method) {
    if (_fillMethod == method) return;
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // Kept as given, without a range check; Filled compares it with 1 and Radial reduces it to
    // 0..3.
    if (_fillOrigin == origin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on an already full image causes no
    // rebuild.
    amount = Mathf::Clamp01(amount);
    if (_fillAmount == amount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (_fillClockwise == clockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    if (_fillCenter == fill) return;
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (_preserveAspect == preserve) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

Object* Image::MainTexture() const {
    Engine::Sprite* sprite = _sprite.Get();
    return sprite ? sprite->Texture() : nullptr;
}

Rect Image::DrawingRect(const Rect& rect) const {
    Engine::Sprite* sprite = _sprite.Get();
    // The height checks guard both divisions below.
    if (!_preserveAspect || !sprite || sprite->Rect().height <= 0 || rect.height <= 0) return rect;
    const float spriteAspect = sprite->Rect().width / sprite->Rect().height;
    const float rectAspect = rect.width / rect.height;
    Rect fitted = rect;
    // The relatively wider shape decides which side shrinks, and the result is centred. A 200 x
    // 100 sprite in a 100 x 100 rect has aspect 2 against 1, so the height becomes 50 and y moves
    // by 25.
    if (spriteAspect > rectAspect) {
        fitted.height = rect.width / spriteAspect;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    } else {
        fitted.width = rect.height * spriteAspect;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    }
    return fitted;
}

void Image::PopulateMesh(VertexLists& lists, const Rect& rect) {
    Engine::Sprite* sprite = _sprite.Get();
    // Without a sprite the full 0..1 texture range is used.
    const Rect uv = sprite ? sprite->UVRect() : Rect(0, 0, 1, 1);
    const Color32 color(GetColor());
    switch (_type) {
    case ImageType::Sliced:
        // Sliced images take the whole rect, never DrawingRect, so the preserve-aspect flag has no
        // effect on them. Without a border there is nothing to slice and the sprite is stretched.
        if (sprite && sprite->Border().SqrMagnitude() > 0) {
            // Border pixels become rect units through the sprite's and the canvas's pixels per unit.
            const Canvas* canvas = GetCanvas();
            const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
            // With a sprite of 200 pixels per unit and a reference of 100 the ratio is 2, so a 10
            // pixel border is 5 rect units wide.
            const float pixelsPerUnit = sprite->PixelsPerUnit() / reference;
            const Vector4& b = sprite->Border();
            SpriteGeometry::Sliced(lists, rect, Vector4(b.x, b.y, b.z, b.w) / pixelsPerUnit, uv, sprite->UVBorder(), color, _fillCenter);
            return;
        }
        SpriteGeometry::Simple(lists, rect, uv, color);
        return;
    case ImageType::Filled: Filled(lists, DrawingRect(rect), uv, color); return;
    case ImageType::Simple:
    case ImageType::Tiled: SpriteGeometry::Simple(lists, DrawingRect(rect), uv, color); return;
    }
}

void Image::Filled(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color) const {
    // An empty fill adds nothing to the lists.
    if (_fillAmount <= 0) return;
    Rect part = rect, partUv = uv;
    switch (_fillMethod) {
    case Engine::FillMethod::Horizontal:
        // Rect and texture range are cut by the same fraction, so the picture is uncovered rather
        // than squeezed. At 0.25 from the right, a rect 200 wide starting at 0 yields a part 50
        // wide at x 150, showing the last quarter of `uv`.
        part.width = rect.width * _fillAmount;
        partUv.width = uv.width * _fillAmount;
        if (_fillOrigin == 1) {
            part.x = rect.XMax() - part.width;
            partUv.x = uv.XMax() - partUv.width;
        }
        SpriteGeometry::Simple(lists, part, partUv, color);
        return;
    case Engine::FillMethod::Vertical:
        part.height = rect.height * _fillAmount;
        partUv.height = uv.height * _fillAmount;
        if (_fillOrigin == 1) {
            part.y = rect.YMax() - part.height;
            partUv.y = uv.YMax() - partUv.height;
        }
        SpriteGeometry::Simple(lists, part, partUv, color);
        return;
    default: Radial(lists, rect, uv, color); return;
    }
}

void Image::Radial(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color) const {
    // A fan from a centre: the whole rect's centre, an edge's middle or a corner. The fill
    // turns from a start direction by a sweep (negative: clockwise).
    Vector2 center = rect.Center();
    // A corner or edge fan covers the directions around `inside`; it starts half its width
    // away on the side the sweep comes from.
    float inside = 0, half = kPi;
    // The second modulo makes negative origins valid indices: -1 gives 3.
    const int origin = ((_fillOrigin % 4) + 4) % 4;
    if (_fillMethod == Engine::FillMethod::Radial90) {
        const Vector2 corners[4] = {{rect.XMin(), rect.YMin()}, {rect.XMin(), rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.YMin()}};
        const float insides[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        center = corners[origin];
        inside = insides[origin];
        half = kPi / 4;
    } else if (_fillMethod == Engine::FillMethod::Radial180) {
        const Vector2 edges[4] = {{rect.Center().x, rect.YMin()}, {rect.XMin(), rect.Center().y}, {rect.Center().x, rect.YMax()}, {rect.XMax(), rect.Center().y}};
        const float insides[4] = {kPi / 2, 0, -kPi / 2, kPi};
        center = edges[origin];
        inside = insides[origin];
        half = kPi / 2;
    }
    const float circleStarts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // For a bottom-left Radial90, `inside` and `half` are both kPi / 4, so a clockwise fill starts
    // straight up at kPi / 2 and a full one ends at 0, along the bottom side.
    const float start = _fillMethod == Engine::FillMethod::Radial360 ? circleStarts[origin]
                        : _fillClockwise                              ? inside + half
                                                                      : inside - half;
    // The fan spans 2 * half when full. A Radial180 at 0.5 clockwise sweeps -kPi / 2. The amount
    // is a share of the angle, not of the area.
    const float sweep = (_fillClockwise ? -2.0f : 2.0f) * half * _fillAmount;

    // The lists may already hold vertices, so the indices below count from here.
    const int base = static_cast<int>(lists.positions.size());
    auto add = [&](const Vector2& point) {
        lists.positions.emplace_back(point.x, point.y, 0.0f);
        lists.uvs.push_back(UVAt(point, rect, uv));
        lists.colors.push_back(color);
    };
    add(center);
    add(Exit(center, start, rect));
    // Corners inside the sweep, in the order the sweep meets them.
    float offsets[4];
    Vector2 points[4];
    int count = 0;
    const Vector2 corners[4] = {{rect.XMin(), rect.YMin()}, {rect.XMin(), rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.YMin()}};
    for (const Vector2& corner : corners) {
        const Vector2 offset = corner - center;
        // The corner the fan turns around has no direction from itself.
        if (offset.SqrMagnitude() < 1e-10f) continue;
        const float angle = std::atan2(offset.y, offset.x);
        // How far the fill has turned when it meets this corner, as a positive angle in either
        // direction. Clockwise from -kPi / 2, a corner at -3 * kPi / 4 is met after kPi / 4.
        const float along = sweep < 0 ? Wrap(start - angle) : Wrap(angle - start);
        // Corners at either end of the sweep are left out, since the Exit points already stand
        // there and would form empty triangles.
        if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) {
            int at = count++;
            // Insertion sort by turn: the corners come in a fixed order, but the fan's outline
            // must follow the sweep or its triangles would overlap.
            while (at > 0 && offsets[at - 1] > along) {
                offsets[at] = offsets[at - 1];
                points[at] = points[at - 1];
                --at;
            }
            offsets[at] = along;
            points[at] = corner;
        }
    }
    for (int i = 0; i < count; ++i) add(points[i]);
    add(Exit(center, start + sweep, rect));
    const int last = static_cast<int>(lists.positions.size()) - 1;
    // Each triangle joins the centre to two neighbouring outline points. Two exits with two
    // corners between them give four outline points and three triangles.
    for (int i = base + 1; i < last; ++i) {
        lists.indices.push_back(base);
        lists.indices.push_back(i);
        lists.indices.push_back(i + 1);
    }
}

} // namespace Engine
