/*
 * Turns the bytes of a glTF or GLB file into a ModelAsset in the engine's left-handed space.
 * ImportGltf has tinygltf parse the bytes, with callbacks that limit file access and decode
 * pictures, and then runs an Importer over the parsed model. The Importer builds nodes, pictures,
 * meshes, skins and clips in that order, since each stage uses results of earlier ones. Numeric
 * data is read through AccessorReader, which checks the range once before elements are fetched. A
 * Fault thrown anywhere in this work ends the import and becomes the caller's error text.
 */
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#include "engine/model/GltfImport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/io/AssetFiles.h"
#include "engine/math/GlmConvert.h"
#include "engine/net/ImageDecode.h"
#include "engine/scene/Resources.h"

namespace bv {
namespace {

/// Failure with a message; the import stops at the first one.
struct Fault {
    // Says which part of the model failed; ImportGltf puts the file's path in front.
    std::string message;
};

// glTF colours (factors and vertex colours) are linear light; the engine's colours are what the screen
// shows (its pictures, its own meshes and its lighting all work in that space), so they are encoded the
// way the screen expects. Alpha is coverage and stays as it is.
float LinearToDisplay(double c) {
    const double v = std::clamp(c, 0.0, 1.0);
    // This is the sRGB transfer curve, with a straight piece near black and a power curve above
    // it. A linear 0.5 becomes about 0.735, and 0.002 becomes about 0.026.
    return static_cast<float>(v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

// ------------------------------------------------------------------------------------------ files

bool SafeRelative(const std::string& path) {
    // Backslashes and colons are refused on every platform, since on Windows they can separate
    // folders or name a drive. An empty or absolute path is refused too.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        return false;
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused, even though it
    // would resolve to a place inside the folder.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

/// External files a .gltf names: read from the asset folder, only below the model's own folder's root.
struct FileAccess {
    std::string root;     // the asset folder
    std::string refused;  // a path that pointed outside it
    /// Whether path lies below the asset folder; remembers the first that does not.
    bool Allowed(const std::string& path) {
        // The slash at the end matters: with root "assets", the path "assets2/x.bin" must not
        // match, while "assets/models/x.bin" leaves "models/x.bin" for SafeRelative to check.
        const std::string prefix = root + "/";
        if (path.rfind(prefix, 0) == 0 && SafeRelative(path.substr(prefix.size()))) return true;
        // FileExists can only answer no, which looks the same as a missing file. Keeping the path
        // here lets ImportGltf report the real reason if the load fails.
        if (refused.empty()) refused = path;
        return false;
    }
};

bool FileExists(const std::string& path, void* user) {
    // Allowed runs first, so the disk is not consulted about a path outside the asset folder.
    return static_cast<FileAccess*>(user)->Allowed(path) && AssetFiles::Exists(path);
}

// Returns the path as it came, with no expansion of home folders or variables, so the path checked
// by Allowed is the one that gets read.
std::string ExpandPath(const std::string& path, void*) { return path; }

bool ReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    // Checked here as well as in FileExists, so that reading does not depend on the reader having
    // asked first whether the file exists.
    if (!static_cast<FileAccess*>(user)->Allowed(path)) {
        if (err) *err += "refused to read " + path + ": outside the asset folder\n";
        return false;
    }
    std::string bytes, why;
    if (!AssetFiles::Read(path, bytes, why)) {
        if (err) *err += why + "\n";
        return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    // The reader's callback table has a slot for writing; importing has no use for it, so an
    // attempt fails with a message.
    if (err) *err += "model files are read only\n";
    return false;
}

/// Pictures through the engine's decoder, with its size limits.
bool LoadImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    WebImage decoded;
    std::string why;
    // The bytes are still in their encoded form here. Default ImageLimits apply, and the width and
    // height that tinygltf asks for are ignored in favour of what the decoder reports.
    if (!DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)),
                     ImageLimits{}, decoded, why)) {
        if (err) *err += "picture " + std::to_string(index) + ": " + why + "\n";
        return false;
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // The decoder delivers four 8-bit channels whatever the source had. Importer::Images accepts
    // exactly this layout, so the two must change together.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.rgba);
    return true;
}

// ---------------------------------------------------------------------------------------- accessors

int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            // Zero marks a type this importer does not read, such as the smaller matrices;
            // AccessorReader turns it into a Fault.
            return 0;
    }
}

int ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            // Zero again means unsupported, which here includes double-precision components.
            return 0;
    }
}

/// Reads an accessor's elements as floats (normalised integers to 0..1 or -1..1 when `normalized` asks,
/// plain integers as their values), checked against its buffer.
class AccessorReader {
public:
    // Does all the checking, so that Get and Index can read through a bare pointer. The reader
    // keeps a pointer into the model's buffer, so the model must outlive it and its buffers must
    // not be resized meanwhile.
    AccessorReader(const tinygltf::Model& m, int index, const std::string& what) {
        if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
            throw Fault{what + ": no accessor " + std::to_string(index)};
        const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
        // A sparse accessor replaces some elements from a second table. Reading only the base data
        // would give wrong values without any sign of it, so the import stops instead.
        if (a.sparse.isSparse) throw Fault{what + ": sparse accessors are not supported"};
        components_ = ComponentCount(a.type);
        size_ = ComponentSize(a.componentType);
        if (!components_ || !size_) throw Fault{what + ": unsupported accessor type"};
        type_ = a.componentType;
        normalized_ = a.normalized;
        count_ = a.count;
        if (a.bufferView < 0) {
            // base_ stays null in this case, which is why Get and Index test zero_ before they
            // touch it.
            zero_ = true;  // all zeros, as the format says
            return;
        }
        if (static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
            throw Fault{what + ": no buffer view " + std::to_string(a.bufferView)};
        const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m.buffers.size())
            throw Fault{what + ": no buffer " + std::to_string(v.buffer)};
        const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
        const size_t element = static_cast<size_t>(components_) * static_cast<size_t>(size_);
        // A stride of 0 means tightly packed elements. Otherwise it is the distance between
        // elements in an interleaved buffer, for example 32 bytes from one 12-byte position to the
        // next.
        stride_ = v.byteStride ? v.byteStride : element;
        // In differences, so that no sum of the file's numbers can wrap round.
        const bool fits = v.byteOffset <= data.size() && v.byteLength <= data.size() - v.byteOffset &&
                          a.byteOffset <= v.byteLength && element <= v.byteLength - a.byteOffset &&
                          (count_ == 0 || (count_ - 1) <= (v.byteLength - a.byteOffset - element) / stride_);
        // Worked through for 12-byte elements packed in a 36-byte view: (36 - 0 - 12) / 12 = 2, so
        // a count of 3 passes (2 <= 2) and a count of 4 fails (3 <= 2). Only the last element's
        // start needs testing, because its size has already been subtracted.
        if (!fits) throw Fault{what + ": accessor reaches past the end of its buffer"};
        base_ = data.data() + v.byteOffset + a.byteOffset;
    }

    size_t count() const { return count_; }
    int components() const { return components_; }
    int componentType() const { return type_; }

    // Neither i nor c is checked here: callers keep i below count() and c below components().
    float Get(size_t i, int c) const {
        if (zero_) return 0.0f;
        const unsigned char* p = base_ + i * stride_ + static_cast<size_t>(c) * static_cast<size_t>(size_);
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied byte by byte because offsets in the file need not suit the alignment of a
                // float; the 2- and 4-byte integers below are copied for the same reason.
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized_ ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<float>(static_cast<signed char>(*p));
                // Signed bytes reach -128, and -128 / 127 is slightly below -1, so the lowest
                // value is clamped to -1. The 16-bit case does the same for -32768.
                return normalized_ ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized_ ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return normalized_ ? std::max(static_cast<float>(v) / 32767.0f, -1.0f)
                                   : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                // A float holds whole numbers exactly only up to 16777216, so vertex indices go
                // through Index instead of this case.
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }
    // Reads a scalar as an exact integer, without going through float.
    std::uint32_t Index(size_t i) const {
        if (zero_) return 0;
        const unsigned char* p = base_ + i * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            // Takes four bytes for every remaining type, so the caller must have limited the
            // accessor to unsigned byte, short or int; Primitive does this through Attribute.
            default: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
    }

private:
    // Start of element 0, with the view's and the accessor's offsets already added. Borrowed from
    // the model, not owned.
    const unsigned char* base_ = nullptr;
    size_t stride_ = 0;
    size_t count_ = 0;
    int components_ = 0;
    int size_ = 0;
    int type_ = 0;
    bool normalized_ = false;
    bool zero_ = false;
};

/// Checks an accessor's shape before reading it.
AccessorReader Attribute(const tinygltf::Model& m, int index, const std::string& what, int type,
                         std::initializer_list<int> componentTypes) {
    // The constructor must come first: it rejects an index out of range, which makes the direct
    // lookup on the next line valid.
    AccessorReader r(m, index, what);
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    if (a.type != type) throw Fault{what + ": wrong element type"};
    if (std::find(componentTypes.begin(), componentTypes.end(), a.componentType) == componentTypes.end())
        throw Fault{what + ": wrong component type"};
    return r;
}

// --------------------------------------------------------------------------------- the mirror in Z

Vector3 MirrorZ(Vector3 v) { return {v.x, v.y, -v.z}; }
// Mirroring an axis also reverses the sense of rotation, so a turn about Z stays as it is while
// turns about X and Y change sign. For example, (0, 0.707, 0, 0.707) becomes (0, -0.707, 0,
// 0.707). The result is normalised, so the file's rotation need not have exact unit length.
Quaternion MirrorZ(const Quaternion& q) { return Quaternion{-q.x, -q.y, q.z, q.w}.normalized(); }
Matrix4x4 MirrorZ(const Matrix4x4& m) {
    // The mirror is its own inverse, so multiplying on both sides goes into the file's space,
    // applies m and comes back. A translation of 5 along Z becomes -5, while a scale along Z is
    // negated twice and keeps its sign.
    Matrix4x4 s = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
    return s * m * s;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// ---------------------------------------------------------------------------------------- building

class Importer {
public:
    // Both references are borrowed for the importer's lifetime. The output must start empty, since
    // results are appended and node.skin is later used directly as an index into out_.skins.
    Importer(const tinygltf::Model& m, ModelAsset& out) : m_(m), out_(out) {}

    // The order is fixed. Meshes need the nodes to attach to and the pictures for their materials;
    // Skins needs the finished meshes to compute joint bounds; Animation needs the final node
    // names and parents for its paths.
    void Run() {
        Nodes();
        Images();
        for (size_t i = 0; i < m_.nodes.size(); ++i) NodeMeshes(static_cast<int>(i));
        Skins();
        for (size_t i = 0; i < m_.animations.size(); ++i) Animation(static_cast<int>(i));
    }

private:
    // Reads the name from out_, so it works only after Nodes() has filled the list.
    std::string NodeLabel(int n) const {
        return "node " + std::to_string(n) + " (" + out_.nodes[static_cast<size_t>(n)].name + ")";
    }

    void Nodes() {
        const size_t n = m_.nodes.size();
        // All nodes are created up front and keep their index from the file, because children,
        // joints and animation channels refer to nodes by that number, often before the node
        // itself has been processed.
        out_.nodes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const tinygltf::Node& src = m_.nodes[i];
            ModelNode& node = out_.nodes[i];
            node.name = src.name;
            // PathOf joins names with '/', so a slash inside a name would look like an extra level
            // in the path.
            std::replace(node.name.begin(), node.name.end(), '/', '_');
            if (node.name.empty()) node.name = "node" + std::to_string(i);
            for (const int c : src.children) {
                if (c < 0 || static_cast<size_t>(c) >= n)
                    throw Fault{"node " + std::to_string(i) + ": no child node " + std::to_string(c)};
                // A parent already set means some node has claimed this child before; that also
                // catches a child listed twice by the same node. A node naming itself is refused
                // here, and longer loops are found below.
                if (out_.nodes[static_cast<size_t>(c)].parent >= 0 || static_cast<size_t>(c) == i)
                    throw Fault{"node " + std::to_string(c) + " has more than one parent"};
                out_.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
                node.children.push_back(c);
            }
            if (src.matrix.size() == 16) {
                glm::mat4 mat = glm::make_mat4(src.matrix.data());
                // Mirrored before being split up, so that position, rotation and scale come out in
                // engine space and need no further sign changes. Both glm and the file store
                // matrices column by column, so the sixteen numbers are taken over in order.
                const Matrix4x4 mirrored = MirrorZ(Matrix4x4(mat));
                glm::vec3 scale, translation, skew;
                glm::vec4 perspective;
                glm::quat rotation;
                if (!glm::decompose(mirrored.m, scale, rotation, translation, skew, perspective))
                    throw Fault{"node " + std::to_string(i) + ": its matrix is not a placement"};
                node.position = {translation.x, translation.y, translation.z};
                node.rotation = Quaternion{rotation.x, rotation.y, rotation.z, rotation.w}.normalized();
                node.scale = {scale.x, scale.y, scale.z};
            } else {
                if (src.translation.size() == 3)
                    node.position = MirrorZ(Vector3(static_cast<float>(src.translation[0]),
                                                    static_cast<float>(src.translation[1]),
                                                    static_cast<float>(src.translation[2])));
                if (src.rotation.size() == 4)
                    node.rotation = MirrorZ(
                        Quaternion{static_cast<float>(src.rotation[0]), static_cast<float>(src.rotation[1]),
                                   static_cast<float>(src.rotation[2]), static_cast<float>(src.rotation[3])});
                // Scale is not mirrored: it stretches along an axis, and the two sign changes
                // cancel.
                if (src.scale.size() == 3)
                    node.scale = {static_cast<float>(src.scale[0]), static_cast<float>(src.scale[1]),
                                  static_cast<float>(src.scale[2])};
            }
            if (!Finite(node.position) || !Finite(node.scale) || !std::isfinite(node.rotation.w))
                throw Fault{"node " + std::to_string(i) + ": its placement is not finite"};
        }
        // Cycles: every node must reach a root.
        for (size_t i = 0; i < n; ++i) {
            size_t steps = 0;
            // A path to a root visits fewer than n parents, so taking more than n steps proves a
            // loop. With two nodes that are each other's parent, the third step throws. PathOf
            // depends on this check, since it walks the same links with no limit.
            for (int p = out_.nodes[i].parent; p >= 0; p = out_.nodes[static_cast<size_t>(p)].parent)
                if (++steps > n) throw Fault{"node " + std::to_string(i) + " is its own ancestor"};
        }
        // Sibling names must differ, since clips find parts by path.
        auto unique = [&](const std::vector<int>& siblings) {
            std::set<std::string> seen;
            // The first sibling keeps its name and a later duplicate gets its node index added: if
            // nodes 4 and 7 are both "Arm", the second becomes "Arm_7".
            for (const int s : siblings) {
                std::string& name = out_.nodes[static_cast<size_t>(s)].name;
                if (seen.insert(name).second) continue;
                Log::Warning("{}: two nodes under one parent are called \"{}\"; the later is \"{}_{}\"",
                             out_.file, name, name, s);
                name += "_" + std::to_string(s);
                seen.insert(name);
            }
        };
        for (ModelNode& node : out_.nodes) unique(node.children);
        const int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (!m_.scenes.empty()) {
            if (static_cast<size_t>(scene) >= m_.scenes.size())
                throw Fault{"no scene " + std::to_string(scene)};
            for (const int r : m_.scenes[static_cast<size_t>(scene)].nodes) {
                // Only a node without a parent can be a root. Nodes outside the chosen scene stay
                // in out_.nodes, so the file's indices remain valid; they are just not listed as
                // roots.
                if (r < 0 || static_cast<size_t>(r) >= n || out_.nodes[static_cast<size_t>(r)].parent >= 0)
                    throw Fault{"the scene names node " + std::to_string(r) + ", which is not a root node"};
                out_.roots.push_back(r);
            }
        } else {
            // Without any scene in the file, every parentless node becomes a root.
            for (size_t i = 0; i < n; ++i)
                if (out_.nodes[i].parent < 0) out_.roots.push_back(static_cast<int>(i));
        }
        // Roots are siblings too, though no node lists them as children, so they need their own
        // pass.
        unique(out_.roots);
    }

    void Images() {
        images_.resize(m_.images.size());
        for (size_t i = 0; i < m_.images.size(); ++i) {
            const tinygltf::Image& src = m_.images[i];
            // A picture in any other layout leaves a null entry. That is no failure in itself;
            // Material raises a Fault only when a mesh uses the picture.
            if (src.image.empty() || src.component != 4 || src.bits != 8) continue;
            auto image = std::make_shared<ModelImage>();
            image->name = out_.file + " picture " + std::to_string(i);
            image->width = src.width;
            image->height = src.height;
            // Copied because the parsed model is const. The copy is made once per picture, and the
            // meshes that use it share it through the pointer.
            image->rgba = src.image;
            images_[i] = std::move(image);
        }
    }

    void Material(int index, ModelMesh& mesh) {
        // A primitive without a material keeps the defaults of ModelMesh.
        if (index < 0) return;
        if (static_cast<size_t>(index) >= m_.materials.size())
            throw Fault{mesh.name + ": no material " + std::to_string(index)};
        const tinygltf::Material& mat = m_.materials[static_cast<size_t>(index)];
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            mesh.baseColor = {LinearToDisplay(f[0]), LinearToDisplay(f[1]), LinearToDisplay(f[2]),
                              static_cast<float>(f[3])};
        if (mat.emissiveFactor.size() == 3)
            mesh.emission = {LinearToDisplay(mat.emissiveFactor[0]), LinearToDisplay(mat.emissiveFactor[1]),
                             LinearToDisplay(mat.emissiveFactor[2]), 0.0f};
        // Must follow the base colour assignment. The factor's alpha counts only in BLEND mode; in
        // other modes, MASK included, a factor alpha of 0.3 is replaced by 1.
        if (mat.alphaMode != "BLEND") mesh.baseColor.a = 1.0f;
        mesh.doubleSided = mat.doubleSided;
        const int texture = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0) {
            if (static_cast<size_t>(texture) >= m_.textures.size())
                throw Fault{mesh.name + ": no texture " + std::to_string(texture)};
            const int source = m_.textures[static_cast<size_t>(texture)].source;
            // A texture may have no source, name a picture that does not exist, or name one that
            // Images() left null; all three end in the same message.
            if (source < 0 || static_cast<size_t>(source) >= images_.size() ||
                !images_[static_cast<size_t>(source)])
                throw Fault{mesh.name + ": its base-colour picture is missing or unreadable"};
            mesh.image = images_[static_cast<size_t>(source)];
        }
    }

    void NodeMeshes(int nodeIndex) {
        const tinygltf::Node& node = m_.nodes[static_cast<size_t>(nodeIndex)];
        if (node.mesh < 0) return;
        if (static_cast<size_t>(node.mesh) >= m_.meshes.size())
            throw Fault{NodeLabel(nodeIndex) + ": no mesh " + std::to_string(node.mesh)};
        if (node.skin >= 0 && static_cast<size_t>(node.skin) >= m_.skins.size())
            throw Fault{NodeLabel(nodeIndex) + ": no skin " + std::to_string(node.skin)};
        ModelNode& target = out_.nodes[static_cast<size_t>(nodeIndex)];
        // Skins() reads this later to find which meshes each skin moves, so it must be set for
        // every node with a mesh.
        target.skin = node.skin;
        const tinygltf::Mesh& mesh = m_.meshes[static_cast<size_t>(node.mesh)];
        // A joint count of 0 tells Primitive to ignore any joint data. It also arises for a skin
        // with an empty joint list, which Skins() then refuses.
        const size_t joints = node.skin >= 0 ? m_.skins[static_cast<size_t>(node.skin)].joints.size() : 0;
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const std::string name =
                "mesh " + std::to_string(node.mesh) + " (" + mesh.name + ") primitive " + std::to_string(p);
            // The index is taken before the push, so it is the position the new mesh will have.
            // Meshes are built per node, not per file mesh: two nodes sharing one mesh get
            // separate copies, which may belong to different skins.
            target.meshes.push_back(static_cast<int>(out_.meshes.size()));
            out_.meshes.push_back(Primitive(mesh.primitives[p], name, joints));
        }
    }

    std::unique_ptr<ModelMesh> Primitive(const tinygltf::Primitive& prim, const std::string& name,
                                         size_t jointCount) {
        // A mode of -1 is tinygltf's value for a mode not set, and the format's default is
        // triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
            throw Fault{name + ": only triangle lists are supported (mode " + std::to_string(prim.mode) +
                        ")"};
        auto mesh = std::make_unique<ModelMesh>();
        mesh->name = out_.file + " " + name;
        // Gives the accessor's index, or -1 when the primitive lacks the attribute.
        auto attribute = [&](const char* key) {
            auto it = prim.attributes.find(key);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) throw Fault{name + ": no POSITION attribute"};
        using CT = std::initializer_list<int>;
        const CT kFloat{TINYGLTF_COMPONENT_TYPE_FLOAT};
        const CT kNormalised{TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
        AccessorReader pos = Attribute(m_, position, name + " POSITION", TINYGLTF_TYPE_VEC3, kFloat);
        // The number of positions sets the vertex count; the other attributes and the indices are
        // checked against it.
        const size_t n = pos.count();
        mesh->vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3 v = MirrorZ(Vector3(pos.Get(i, 0), pos.Get(i, 1), pos.Get(i, 2)));
            if (!Finite(v)) throw Fault{name + ": vertex " + std::to_string(i) + " is not finite"};
            mesh->vertices[i].position = v;
        }
        auto sameCount = [&](const AccessorReader& r, const char* what) {
            if (r.count() != n)
                throw Fault{name + " " + what + ": " + std::to_string(r.count()) + " values for " +
                            std::to_string(n) + " vertices"};
        };
        const bool hasNormals = attribute("NORMAL") >= 0;
        if (hasNormals) {
            AccessorReader r =
                Attribute(m_, attribute("NORMAL"), name + " NORMAL", TINYGLTF_TYPE_VEC3, kFloat);
            sameCount(r, "NORMAL");
            for (size_t i = 0; i < n; ++i)
                mesh->vertices[i].normal = MirrorZ(Vector3(r.Get(i, 0), r.Get(i, 1), r.Get(i, 2)));
        }
        if (attribute("TEXCOORD_0") >= 0) {
            AccessorReader r =
                Attribute(m_, attribute("TEXCOORD_0"), name + " TEXCOORD_0", TINYGLTF_TYPE_VEC2, kNormalised);
            sameCount(r, "TEXCOORD_0");
            for (size_t i = 0; i < n; ++i) mesh->vertices[i].uv = {r.Get(i, 0), r.Get(i, 1)};
        }
        if (attribute("COLOR_0") >= 0) {
            const int index = attribute("COLOR_0");
            // Colours may have three or four components, so the type is looked up first. An index
            // past the end gives 0 here, leaving Attribute to report the missing accessor; types
            // other than VEC3 are tested as VEC4 and so refused if they are neither.
            const int type = index < static_cast<int>(m_.accessors.size())
                                 ? m_.accessors[static_cast<size_t>(index)].type
                                 : 0;
            AccessorReader r =
                Attribute(m_, index, name + " COLOR_0",
                          type == TINYGLTF_TYPE_VEC3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, kNormalised);
            sameCount(r, "COLOR_0");
            for (size_t i = 0; i < n; ++i)
                mesh->vertices[i].color = {LinearToDisplay(r.Get(i, 0)), LinearToDisplay(r.Get(i, 1)),
                                           LinearToDisplay(r.Get(i, 2)),
                                           r.components() == 4 ? r.Get(i, 3) : 1.0f};
        }
        const bool skinned = attribute("JOINTS_0") >= 0 || attribute("WEIGHTS_0") >= 0;
        // Joint data on a mesh whose node has no skin is ignored, since there are no joints for it
        // to refer to.
        if (skinned && jointCount > 0) {
            if (attribute("JOINTS_0") < 0 || attribute("WEIGHTS_0") < 0)
                throw Fault{name + ": JOINTS_0 and WEIGHTS_0 come together"};
            AccessorReader j =
                Attribute(m_, attribute("JOINTS_0"), name + " JOINTS_0", TINYGLTF_TYPE_VEC4,
                          {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
            AccessorReader w =
                Attribute(m_, attribute("WEIGHTS_0"), name + " WEIGHTS_0", TINYGLTF_TYPE_VEC4, kNormalised);
            sameCount(j, "JOINTS_0");
            sameCount(w, "WEIGHTS_0");
            for (size_t i = 0; i < n; ++i) {
                float weights[4];
                float sum = 0.0f;
                for (int c = 0; c < 4; ++c) {
                    // Negative weights become 0. With 0 as the first argument, std::max also
                    // returns 0 for a NaN weight, so neither can upset the sum.
                    weights[c] = std::max(0.0f, w.Get(i, c));
                    sum += weights[c];
                    // Only slots with weight are checked, because files may leave any number in an
                    // unused slot. Skins() skips slots without weight for the same reason, so an
                    // unchecked joint number is not used as an index there.
                    if (weights[c] > 0.0f && j.Get(i, c) >= static_cast<float>(jointCount))
                        throw Fault{name + ": vertex " + std::to_string(i) + " names joint " +
                                    std::to_string(static_cast<int>(j.Get(i, c))) + " of a skin of " +
                                    std::to_string(jointCount)};
                }
                // Also protects the division below, which would otherwise be by zero.
                if (!(sum > 0.0f))
                    throw Fault{name + ": vertex " + std::to_string(i) + " has no joint weight"};
                ModelVertex& v = mesh->vertices[i];
                v.joints = {j.Get(i, 0), j.Get(i, 1), j.Get(i, 2), j.Get(i, 3)};
                // Rescaled to add up to 1: weights 0.5, 0.25, 0, 0 have the sum 0.75 and become
                // 0.667, 0.333, 0, 0.
                v.weights = {weights[0] / sum, weights[1] / sum, weights[2] / sum, weights[3] / sum};
            }
        }
        if (prim.indices >= 0) {
            AccessorReader r =
                Attribute(m_, prim.indices, name + " indices", TINYGLTF_TYPE_SCALAR,
                          {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
            mesh->indices.resize(r.count());
            for (size_t i = 0; i < r.count(); ++i) {
                mesh->indices[i] = r.Index(i);
                // FlatNormals looks vertices up by these numbers without a test of its own, so no
                // index past the end may get through.
                if (mesh->indices[i] >= n)
                    throw Fault{name + ": index " + std::to_string(mesh->indices[i]) + " past its " +
                                std::to_string(n) + " vertices"};
            }
        } else {
            // Without indices, the vertices are taken in order, three to a triangle. Writing that
            // out lets the code below treat both kinds alike.
            mesh->indices.resize(n);
            for (size_t i = 0; i < n; ++i) mesh->indices[i] = static_cast<std::uint32_t>(i);
        }
        // Covers both branches above: 7 indices, or 7 vertices without indices, would leave an
        // incomplete triangle.
        if (mesh->indices.size() % 3 != 0)
            throw Fault{name + ": a triangle list needs a multiple of 3 indices"};
        // The mirror turns the winding round; swapping two corners puts it back.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
        // Must come after the winding is restored, since the order of the corners decides which
        // way the computed normals point.
        if (!hasNormals) FlatNormals(*mesh);
        Material(prim.material, *mesh);
        // Starts as a box of zero size at the first vertex. Starting at the origin would stretch
        // the bounds to include it, even for a mesh lying far away.
        Bounds b(mesh->vertices.empty() ? Vector3::zero() : mesh->vertices[0].position, Vector3::zero());
        for (const ModelVertex& v : mesh->vertices) b.Encapsulate(v.position);
        mesh->bounds = b;
        return mesh;
    }

    /// Smooth normals from the faces around each vertex (area weighted), when the file has none.
    static void FlatNormals(ModelMesh& mesh) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            ModelVertex& a = mesh.vertices[mesh.indices[i]];
            ModelVertex& b = mesh.vertices[mesh.indices[i + 1]];
            ModelVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product is as long as twice the triangle's area, so leaving it
            // unnormalised is what gives large faces more influence on the shared normal.
            const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            a.normal += face;
            b.normal += face;
            c.normal += face;
        }
        // A vertex whose faces cancel out, or that no face with an area uses, has no direction to
        // normalise and gets up, so that lighting still has a unit vector.
        for (ModelVertex& v : mesh.vertices)
            v.normal = v.normal.sqrMagnitude() > 0.0f ? v.normal.normalized() : Vector3::up();
    }

    void Skins() {
        for (size_t s = 0; s < m_.skins.size(); ++s) {
            const tinygltf::Skin& src = m_.skins[s];
            const std::string name = "skin " + std::to_string(s) + " (" + src.name + ")";
            if (src.joints.empty()) throw Fault{name + ": no joints"};
            // Refused outright, because dropping the joints over the limit would leave vertices
            // attached to joints that no longer exist.
            if (src.joints.size() > static_cast<size_t>(kMaxSkinJoints))
                throw Fault{name + ": " + std::to_string(src.joints.size()) + " joints, more than the " +
                            std::to_string(kMaxSkinJoints) + " a skin may have"};
            auto data = std::make_unique<ModelSkinData>();
            for (const int j : src.joints) {
                if (j < 0 || static_cast<size_t>(j) >= out_.nodes.size())
                    throw Fault{name + ": no joint node " + std::to_string(j)};
                data->joints.push_back(j);
            }
            // Identity is what the format prescribes when a skin has no inverse bind matrices.
            data->skin.inverseBind.assign(src.joints.size(), Matrix4x4::identity());
            if (src.inverseBindMatrices >= 0) {
                AccessorReader r = Attribute(m_, src.inverseBindMatrices, name + " inverseBindMatrices",
                                             TINYGLTF_TYPE_MAT4, {TINYGLTF_COMPONENT_TYPE_FLOAT});
                // More matrices than joints are accepted and the extra ones are not read; with
                // fewer, the loop below would read past the accessor's last element.
                if (r.count() < src.joints.size())
                    throw Fault{name + ": fewer inverse bind matrices than joints"};
                for (size_t j = 0; j < src.joints.size(); ++j) {
                    glm::mat4 mat;
                    // The accessor's sixteen components are already in glm's column order, so they
                    // are copied straight through before the mirror is applied.
                    for (int c = 0; c < 16; ++c) glm::value_ptr(mat)[c] = r.Get(j, c);
                    data->skin.inverseBind[j] = MirrorZ(Matrix4x4(mat));
                }
            }
            out_.skins.push_back(std::move(data));
        }
        // Per joint, the bind-pose box of the vertices it moves, for the posed mesh's bounds.
        for (const ModelNode& node : out_.nodes) {
            if (node.skin < 0) continue;
            // One entry was pushed per skin in file order, so the file's skin number finds the
            // right one. This pass therefore has to wait until the loop above has finished.
            const size_t joints = out_.skins[static_cast<size_t>(node.skin)]->joints.size();
            for (const int mi : node.meshes) {
                ModelMesh& mesh = *out_.meshes[static_cast<size_t>(mi)];
                mesh.jointBounds.assign(joints, Bounds());
                // Tells a joint that moves no vertices, whose box means nothing, from one whose
                // box is valid.
                mesh.jointMoves.assign(joints, false);
                for (const ModelVertex& v : mesh.vertices) {
                    const float js[4] = {v.joints.x, v.joints.y, v.joints.z, v.joints.w};
                    const float ws[4] = {v.weights.x, v.weights.y, v.weights.z, v.weights.w};
                    for (int c = 0; c < 4; ++c) {
                        if (!(ws[c] > 0.0f)) continue;
                        // In range because Primitive refused any weighted joint at or past this
                        // same skin's joint count. Joint numbers are at most 16 bits in the file,
                        // so their trip through float loses nothing.
                        const auto j = static_cast<size_t>(js[c]);
                        if (mesh.jointMoves[j])
                            mesh.jointBounds[j].Encapsulate(v.position);
                        else
                            mesh.jointBounds[j] = Bounds(v.position, Vector3::zero());
                        mesh.jointMoves[j] = true;
                    }
                }
            }
        }
    }

    void Animation(int index) {
        const tinygltf::Animation& src = m_.animations[static_cast<size_t>(index)];
        const std::string label = "animation " + std::to_string(index) + " (" + src.name + ")";
        if (src.name.empty()) throw Fault{label + ": an animation needs a name, which clips are known by"};
        // ModelAsset::Clip returns the first clip with a matching name, so a second one of the
        // same name could not be reached.
        for (const auto& c : out_.clips)
            if (c->name == out_.file + "#" + src.name)
                throw Fault{label + ": two animations are called \"" + src.name + "\""};
        auto clip = std::make_unique<AnimationClip>();
        clip->name = out_.file + "#" + src.name;
        // Gathers the channels that drive one node into a single curve, so position, rotation and
        // scale share one path. The map also keeps the clip's curves in node order.
        std::map<int, ClipCurve> curves;  // by node
        float length = 0.0f;
        for (size_t ci = 0; ci < src.channels.size(); ++ci) {
            const tinygltf::AnimationChannel& ch = src.channels[ci];
            const std::string what = label + " channel " + std::to_string(ci);
            // Skipped with a warning before any other check, so a file with morph animation still
            // imports; these channels add nothing to the clip's length.
            if (ch.target_path == "weights") {
                Log::Warning("{}: {}: morph weights are not played", out_.file, what);
                continue;
            }
            if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= out_.nodes.size())
                throw Fault{what + ": no target node " + std::to_string(ch.target_node)};
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= src.samplers.size())
                throw Fault{what + ": no sampler " + std::to_string(ch.sampler)};
            const tinygltf::AnimationSampler& s = src.samplers[static_cast<size_t>(ch.sampler)];
            const bool cubic = s.interpolation == "CUBICSPLINE";
            const bool step = s.interpolation == "STEP";
            if (!cubic && !step && s.interpolation != "LINEAR")
                throw Fault{what + ": unknown interpolation \"" + s.interpolation + "\""};
            AccessorReader in = Attribute(m_, s.input, what + " input", TINYGLTF_TYPE_SCALAR,
                                          {TINYGLTF_COMPONENT_TYPE_FLOAT});
            const size_t keys = in.count();
            if (keys == 0) throw Fault{what + ": no keys"};
            std::vector<float> times(keys);
            for (size_t k = 0; k < keys; ++k) {
                times[k] = in.Get(k, 0);
                // Times may start after 0 but must strictly increase. Two equal times would make
                // the slope calculation for linear keys divide by zero.
                if (!std::isfinite(times[k]) || times[k] < 0.0f || (k > 0 && times[k] <= times[k - 1]))
                    throw Fault{what + ": key times must rise from 0"};
            }
            // The longest channel sets the clip's length, so shorter ones end before it does.
            length = std::max(length, times.back());
            const bool rotation = ch.target_path == "rotation";
            if (!rotation && ch.target_path != "translation" && ch.target_path != "scale")
                throw Fault{what + ": unknown target \"" + ch.target_path + "\""};
            AccessorReader out =
                rotation ? Attribute(m_, s.output, what + " output", TINYGLTF_TYPE_VEC4,
                                     {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE,
                                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT,
                                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT})
                         : Attribute(m_, s.output, what + " output", TINYGLTF_TYPE_VEC3,
                                     {TINYGLTF_COMPONENT_TYPE_FLOAT});
            // A cubic sampler stores three elements per key. For key 2 those are elements 6, 7 and
            // 8: the in-tangent, the value that value() picks out, and the out-tangent.
            const size_t per = cubic ? 3 : 1;
            if (out.count() != keys * per)
                throw Fault{what + ": " + std::to_string(out.count()) + " values for " +
                            std::to_string(keys) + " keys"};
            // Cubic keys hold (in-tangent, value, out-tangent); the values alone are taken for rotations.
            auto value = [&](size_t k, int c) { return out.Get(k * per + (cubic ? 1 : 0), c); };
            ClipCurve& curve = curves[ch.target_node];
            // Valid only because Nodes() has already settled the names and refused loops.
            curve.path = out_.PathOf(ch.target_node);
            if (rotation) {
                curve.rotationKeys.step = step;
                curve.rotationKeys.times = times;
                for (size_t k = 0; k < keys; ++k) {
                    const Quaternion q{value(k, 0), value(k, 1), value(k, 2), value(k, 3)};
                    // Written as a negated comparison so that a NaN in any component fails as well
                    // as four zeros, neither of which can be normalised to a rotation.
                    if (!(std::abs(q.x) + std::abs(q.y) + std::abs(q.z) + std::abs(q.w) > 0.0f) ||
                        !std::isfinite(q.w))
                        throw Fault{what + ": key " + std::to_string(k) + " is not a rotation"};
                    curve.rotationKeys.values.push_back(MirrorZ(q));
                }
                // Rotations are finished here; what follows handles the three-component targets,
                // axis by axis.
                continue;
            }
            AxisCurves& axes = ch.target_path == "translation" ? curve.position : curve.scale;
            // The mirror changes only the Z of positions; the scale keeps its sign, as it does in
            // Nodes().
            const float sign[3] = {1.0f, 1.0f, ch.target_path == "translation" ? -1.0f : 1.0f};
            AnimationCurve* axis[3] = {&axes.x, &axes.y, &axes.z};
            for (int c = 0; c < 3; ++c) {
                std::vector<Keyframe> frames(keys);
                // Every value is filled in before any tangent is worked out, because the slope at
                // key k needs the value of key k + 1.
                for (size_t k = 0; k < keys; ++k) frames[k] = Keyframe(times[k], value(k, c) * sign[c]);
                for (size_t k = 0; k < keys; ++k) {
                    if (step) {
                        // Stepped keys carry infinite tangents instead of a slope.
                        frames[k].inTangent = frames[k].outTangent = INFINITY;
                    } else if (cubic) {
                        // A tangent is the rate of change of the value, so it has to be mirrored
                        // with it. The linear case below needs no sign, since it subtracts values
                        // that are already mirrored.
                        frames[k].inTangent = out.Get(k * 3, c) * sign[c];
                        frames[k].outTangent = out.Get(k * 3 + 2, c) * sign[c];
                    } else {
                        // Tangents along the straight segments make the curve's segments straight lines.
                        if (k > 0)
                            frames[k].inTangent =
                                (frames[k].value - frames[k - 1].value) / (times[k] - times[k - 1]);
                        // From 2 at time 1 to 6 at time 3 the slope is 4 / 2 = 2, set on both ends
                        // of the segment. The first key has no segment before it and the last none
                        // after, so those tangents keep what Keyframe gave them.
                        if (k + 1 < keys)
                            frames[k].outTangent =
                                (frames[k + 1].value - frames[k].value) / (times[k + 1] - times[k]);
                    }
                    if (!std::isfinite(frames[k].value))
                        throw Fault{what + ": key " + std::to_string(k) + " is not finite"};
                }
                axis[c]->SetKeys(std::move(frames));
            }
        }
        // A clip with a single key at time 0 would have no length; it gets one sixtieth of a
        // second, so the length is always above zero.
        clip->length = length > 0.0f ? length : 1.0f / 60.0f;
        for (auto& [node, curve] : curves) clip->curves.push_back(std::move(curve));
        out_.clips.push_back(std::move(clip));
    }

    const tinygltf::Model& m_;
    ModelAsset& out_;
    std::vector<std::shared_ptr<const ModelImage>> images_;
};

}  // namespace

// The file name is relative to the asset root. On failure the function returns false with the
// reason in error, and out may already hold part of the model, so the caller must not use it.
bool ImportGltf(const std::string& file, const std::string& bytes, ModelAsset& out, std::string& error) {
    const std::string path = Resources::AssetRoot() + "/" + file;
    try {
        tinygltf::TinyGLTF reader;
        // The reader receives only this object's address, so it has to stay alive until loading is
        // over.
        FileAccess access{Resources::AssetRoot()};
        reader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadFile, &WriteFile, &access});
        reader.SetImageLoader(&LoadImage, nullptr);
        tinygltf::Model model;
        std::string err, warn;
        // Files named inside the model are looked up relative to the model's own folder, while
        // Allowed measures them against the asset root.
        const std::string base = std::filesystem::path(path).parent_path().string();
        // Binary files are recognised by their first four bytes, not by the file's extension;
        // everything else is parsed as JSON text.
        const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
        const bool ok =
            binary ? reader.LoadBinaryFromMemory(&model, &err, &warn,
                                                 reinterpret_cast<const unsigned char*>(bytes.data()),
                                                 static_cast<unsigned>(bytes.size()), base)
                   : reader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                                static_cast<unsigned>(bytes.size()), base);
        // Logged before the result is tested, so warnings are seen even when the load fails.
        if (!warn.empty()) Log::Warning("{}: {}", path, warn);
        if (!ok) {
            while (!err.empty() && err.back() == '\n') err.pop_back();
            // A refused path replaces the reader's own message, which may only say that a file was
            // not found.
            if (!access.refused.empty())
                err = "refused to read " + access.refused + ": outside the asset folder";
            error = path + ": " + (err.empty() ? "not a glTF file" : err);
            return false;
        }
        // Set before the Importer runs, because the names of meshes, pictures and clips are built
        // from it.
        out.file = file;
        Importer(model, out).Run();
        return true;
    } catch (const Fault& f) {
        // Fault does not derive from std::exception, so it needs a handler of its own; the one
        // below covers exceptions from libraries and the standard containers.
        error = path + ": " + f.message;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
    }
    return false;
}

std::string ModelAsset::PathOf(int node) const {
    std::vector<int> chain;
    // Climbs from the node to its root, so the names are collected in reverse and joined backwards
    // below. Hand under Arm under Body gives "Body/Arm/Hand"; a negative node gives an empty path.
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += nodes[static_cast<size_t>(*it)].name;
    }
    return path;
}

// Takes the animation's name without the file part. The clip returned still belongs to the asset;
// null means there is none of that name.
const AnimationClip* ModelAsset::Clip(std::string_view animation) const {
    for (const auto& c : clips) {
        const std::string_view name = c->name;
        // The size test comes first and keeps substr within the name. With file "a.glb" and
        // animation "Run", the name "a.glb#Run" has 5 + 1 + 3 = 9 characters, and the part from
        // position 6 is compared. The prefix is not compared, since Animation() gives it to every
        // clip.
        if (name.size() == file.size() + 1 + animation.size() && name.substr(file.size() + 1) == animation)
            return c.get();
    }
    return nullptr;
}

}  // namespace bv
