/*
 * Paints a model template into a round picture on the CPU, without a graphics device. Loading
 * calls Render, which gathers the drawable parts and skinned meshes, moves their triangles into
 * one view frame and fills them on a canvas larger than the result. A depth value per canvas pixel
 * settles which triangle shows, so the drawing order hardly matters. The canvas is then averaged
 * down, cut to a disc and given its rim in the sprite's texture.
 */
#include "menu/ModelPortrait.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/model/Model.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_ASSET(ModelPortrait);

namespace {

// Canvas pixels per texture pixel along each axis: a size of 128 is painted at 256 x 256, and each
// texture pixel averages 4 samples.
constexpr int kSupersample = 2;

// Square buffers of size * size entries, row by row from the top. A depth entry means something
// only where covered is set, because the starting 0 is also a depth a triangle can have.
struct Canvas {
    int size = 0;
    std::vector<float> depth;
    std::vector<bv::Color> color;
    std::vector<bool> covered;
};

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line a-b the
// point lies, and 0 means on it.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Fills the pixels whose centres lie inside the triangle. x and y are in canvas pixels, while z
// stays in view units and grows towards the viewer.
void FillTriangle(Canvas& c, const bv::Vector3 (&v)[3], const bv::Color& shade) {
    const float minX = std::max(0.0f, std::floor(std::min({v[0].x, v[1].x, v[2].x})));
    const float maxX =
        std::min(static_cast<float>(c.size - 1), std::ceil(std::max({v[0].x, v[1].x, v[2].x})));
    const float minY = std::max(0.0f, std::floor(std::min({v[0].y, v[1].y, v[2].y})));
    const float maxY =
        std::min(static_cast<float>(c.size - 1), std::ceil(std::max({v[0].y, v[1].y, v[2].y})));
    const float area = Edge(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    // A triangle seen edge-on covers nothing, and the weights below divide by this area.
    if (std::abs(area) < 1e-6f) return;
    // For a triangle wholly off the canvas the clamped minimum exceeds the maximum, so the loops
    // do not run.
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
        for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // callers need not order the corners.
            const float w0 = Edge(v[1].x, v[1].y, v[2].x, v[2].y, px, py) / area;
            const float w1 = Edge(v[2].x, v[2].y, v[0].x, v[0].y, px, py) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * v[0].z + w1 * v[1].z + w2 * v[2].z;
            const std::size_t i = static_cast<std::size_t>(y) * c.size + x;
            // The larger z is nearer and wins; at equal depth the first one painted stays. Testing
            // covered first lets a surface with negative z replace the empty background.
            if (c.covered[i] && z <= c.depth[i]) continue;
            c.covered[i] = true;
            c.depth[i] = z;
            c.color[i] = shade;
        }
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void ModelPortrait::Fields(bv::FieldVisitor& f) {
    f("model", model)("size", size)("background", background)("frame", frame)("yaw", yaw);
    f("focusPart", focusPart)("halfExtent", halfExtent);
}

bool ModelPortrait::OnLoaded(std::string& error) { return Render(error); }

namespace {

/// What a portrait draws of a model: its primitive parts, its skinned meshes, and the point it frames.
struct Subject {
    // Borrowed pointers into the template's objects, used only while Render runs.
    std::vector<bv::MeshRenderer*> parts;
    std::vector<bv::ModelRenderer*> meshes;
    // Kept when no object bears the focus name: a point 1.5 units up, already in the view's frame.
    bv::Vector3 focus{0, 1.5f, 0};
};

// Walks the tree twice: the first pass builds the models, the second collects from the nodes that
// this created. The focus is returned in the view's frame, like the triangles painted later.
Subject Gather(bv::SceneObject* root, const bv::Matrix4x4& toView, const std::string& focusPart) {
    // A model file's nodes exist once its Model is built; a template's root has not woken.
    const std::function<void(bv::SceneObject*)> build = [&](bv::SceneObject* o) {
        // Built before the children are read, so that nodes made by Build are walked as well.
        if (auto* m = o->GetComponent<bv::Model>(); m && !m->built()) m->Build();
        for (bv::Transform* ch : o->transform()->children()) build(ch->gameObject());
    };
    build(root);
    Subject s;
    bool focusFound = false;
    const std::function<void(bv::SceneObject*)> visit = [&](bv::SceneObject* o) {
        if (auto* mr = o->GetComponent<bv::MeshRenderer>()) s.parts.push_back(mr);
        // Renderers without a mesh are left out here; Painter::Skinned relies on that and
        // dereferences mesh unchecked.
        if (auto* mr = o->GetComponent<bv::ModelRenderer>(); mr && mr->mesh) s.meshes.push_back(mr);
        // With several objects of that name the first one met, parents before children, is the
        // focus.
        if (!focusFound && o->name() == focusPart) {
            s.focus = toView.MultiplyPoint3x4(o->transform()->position());
            focusFound = true;
        }
        for (bv::Transform* ch : o->transform()->children()) visit(ch->gameObject());
    };
    visit(root);
    return s;
}

/// Flat-shaded triangles in the view's frame onto the supersampled canvas.
struct Painter {
    Canvas& c;
    bv::Vector3 centre;
    float pixelsPerUnit;
    // Points towards the light, in the view's frame: above and in front of the model, and to the
    // right in the picture because x is mirrored there.
    bv::Vector3 light = bv::Vector3(-0.4f, 0.6f, 0.7f).normalized();

    // A closed mesh may keep its back faces: the depth test hides them.
    void Triangle(const bv::Vector3 (&w)[3], const bv::Color& base, bool cullBack, const bv::Color& glow) {
        const float half = static_cast<float>(c.size) * 0.5f;
        bv::Vector3 s[3];
        for (int k = 0; k < 3; ++k)
            // Seen from +Z looking back: the model's +X appears on the left; rows run top to bottom.
            s[k] = {(centre.x - w[k].x) * pixelsPerUnit + half, (centre.y - w[k].y) * pixelsPerUnit + half,
                    w[k].z};
        // Taken from the view-space corners, not from s, whose mirrored axes are in pixels. A
        // positive z faces the viewer.
        bv::Vector3 normal = bv::Vector3::Cross(w[1] - w[0], w[2] - w[0]).normalized();
        if (normal.z < 0) {
            if (cullBack) return;  // faces away from the viewer
            // A back face that is kept is lit as if seen from its front.
            normal = normal * -1.0f;
        }
        // Unlit faces keep 0.45 of their colour. A face looking straight at the viewer has a dot
        // product of about 0.70 and gets 0.45 + 0.55 * 0.70, about 0.83.
        const float lit = 0.45f + 0.55f * std::max(0.0f, bv::Vector3::Dot(normal, light));
        // Glow is added after the shading, so it stays as bright on a dark side. Sums above 1 are
        // allowed here; Byte clamps them after the averaging.
        FillTriangle(c, s,
                     bv::Color{base.r * lit + glow.r, base.g * lit + glow.g, base.b * lit + glow.b, 1.0f});
    }

    void Parts(const std::vector<bv::MeshRenderer*>& parts, const bv::Matrix4x4& toView) {
        for (bv::MeshRenderer* mr : parts) {
            // Applied right to left: from the part's own space to the world, then into the view.
            const bv::Matrix4x4 m = toView * mr->transform()->localToWorldMatrix();
            const bv::MeshData& mesh = bv::PrimitiveMesh(mr->mesh);
            const bv::Color base = mr->finalColor();
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                bv::Vector3 w[3];
                for (int k = 0; k < 3; ++k)
                    w[k] = m.MultiplyPoint3x4(mesh.vertices[mesh.indices[t + k]].position);
                Triangle(w, base, true, bv::Color::black());
            }
        }
    }

    // Skinned as the shaders skin it: each vertex by its joints' rows, weighted, then into the view.
    void Skinned(const std::vector<bv::ModelRenderer*>& meshes, const bv::Matrix4x4& toView) {
        // Both buffers are shared by the meshes in turn to save allocations; posed is resized and
        // rewritten for each mesh.
        std::vector<bv::Vector4> rows;
        std::vector<bv::Vector3> posed;
        for (bv::ModelRenderer* mr : meshes) {
            if (!mr->JointRows(rows)) continue;
            const bv::ModelMesh& mesh = *mr->mesh;
            posed.resize(mesh.vertices.size());
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
                const bv::ModelVertex& vx = mesh.vertices[v];
                const bv::Vector4 p{vx.position.x, vx.position.y, vx.position.z, 1.0f};
                bv::Vector3 sum;
                for (int k = 0; k < 4; ++k) {
                    const float w = vx.weights[k];
                    // Each joint takes three consecutive rows, one each for x, y and z: joint 5
                    // uses rows 15 to 17.
                    const auto j = static_cast<std::size_t>(vx.joints[k]) * 3;
                    // An unused weight slot is skipped, and so is a joint whose three rows would
                    // run past the end.
                    if (w <= 0.0f || j + 2 >= rows.size()) continue;
                    sum = sum + bv::Vector3{bv::Vector4::Dot(rows[j], p), bv::Vector4::Dot(rows[j + 1], p),
                                            bv::Vector4::Dot(rows[j + 2], p)} *
                                    w;
                }
                // toView expects world points, so the joint rows have to carry a vertex all the
                // way into the world.
                posed[v] = toView.MultiplyPoint3x4(sum);
            }
            const bv::Color tint = mr->finalColor();
            const bv::Color glow = mr->finalEmission();  // glowing eyes and runes read on a dark face
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                bv::Vector3 w[3];
                bv::Color base{0, 0, 0, 1};
                for (int k = 0; k < 3; ++k) {
                    const bv::ModelVertex& vx = mesh.vertices[mesh.indices[t + k]];
                    w[k] = posed[mesh.indices[t + k]];
                    // The three corner colours are averaged, since a triangle is painted in one
                    // flat shade.
                    base.r += vx.color[0] * tint.r / 3.0f;
                    base.g += vx.color[1] * tint.g / 3.0f;
                    base.b += vx.color[2] * tint.b / 3.0f;
                }
                // Back faces are kept here, so open surfaces such as a single-sided cloth show
                // from behind too.
                Triangle(w, base, false, glow);
            }
        }
    }
};

// Down-sampled into a disc with a rim; outside it stays transparent.
void FrameInDisc(const Canvas& c, int size, const bv::Color& frame, bv::UiTexture& texture) {
    const int n = c.size;
    texture.width = texture.height = size;
    texture.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const float half = static_cast<float>(size) * 0.5f;
    // In texture pixels: size 128 gives a rim of about 5.3, and sizes below 48 keep the minimum of
    // 2.
    const float rim = std::max(2.0f, static_cast<float>(size) / 24.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const bv::Color& p = c.color[static_cast<std::size_t>(y * kSupersample + sy) * n +
                                                 static_cast<std::size_t>(x * kSupersample + sx)];
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const float k = 1.0f / (kSupersample * kSupersample);
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            // Opacity falls from 1 to 0 over the outermost pixel, which smooths the edge: at size
            // 128 a distance of 63.5 gives 0.5.
            const float inside = std::clamp(half - d, 0.0f, 1.0f);
            // Blends from picture to rim over one pixel around the rim's inner edge: at size 128
            // that edge is at about 58.7, where the mix is one half.
            const float onRim = std::clamp(d - (half - rim) + 0.5f, 0.0f, 1.0f);
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            texture.rgba[i + 0] = Byte(r * k * (1 - onRim) + frame.r * onRim);
            texture.rgba[i + 1] = Byte(g * k * (1 - onRim) + frame.g * onRim);
            texture.rgba[i + 2] = Byte(b * k * (1 - onRim) + frame.b * onRim);
            // Only the disc decides the opacity; the alpha of background and frame is not used.
            texture.rgba[i + 3] = Byte(inside);
        }
    ++texture.version;
}

}  // namespace

// The checks come before the texture is touched, so a failed call leaves the previous picture in
// place.
bool ModelPortrait::Render(std::string& error) {
    bv::SceneObject* root = model.root();
    if (!root) {
        error = "a model portrait needs a model template";
        return false;
    }
    if (size < 8 || size > 1024) {
        error = "a model portrait's size must be 8..1024";
        return false;
    }
    // Parts relative to the model's own frame (it faces +Z there), turned by yaw for a three-quarter view.
    const bv::Matrix4x4 view = bv::Matrix4x4::Rotate(bv::Quaternion::Euler(0.0f, yaw, 0.0f)) *
                               bv::Matrix4x4::Scale(root->transform()->localScale());
    // The inverse removes the root's placement, rotation and scale, and view puts its local scale
    // back. Where the template stands therefore does not matter, but its size does, and halfExtent
    // is measured after that scaling.
    const bv::Matrix4x4 toView = view * root->transform()->worldToLocalMatrix();
    const Subject subject = Gather(root, toView, focusPart);
    if (subject.parts.empty() && subject.meshes.empty()) {
        error = "model \"" + model.name() + "\" has no visible parts";
        return false;
    }
    const int n = size * kSupersample;
    Canvas c;
    c.size = n;
    c.depth.assign(static_cast<std::size_t>(n) * n, 0.0f);
    // Starting from the background colour lets pixels on the model's outline average smoothly into
    // it.
    c.color.assign(static_cast<std::size_t>(n) * n, background);
    c.covered.assign(static_cast<std::size_t>(n) * n, false);
    // The head sits in the upper part of the frame with the shoulders below it.
    const bv::Vector3 centre{subject.focus.x, subject.focus.y - halfExtent * 0.35f, subject.focus.z};
    // The canvas spans 2 * halfExtent: with 0.5 and size 128 that is 256 pixels per unit, and the
    // focus lands 0.175 units above the middle, near row 83 of 256.
    Painter painter{c, centre, static_cast<float>(n) / (2.0f * halfExtent)};
    painter.Parts(subject.parts, toView);
    painter.Skinned(subject.meshes, toView);
    FrameInDisc(c, size, frame, texture);
    return true;
}

}  // namespace Brawlvane
