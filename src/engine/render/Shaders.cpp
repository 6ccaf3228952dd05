#include "engine/render/Shaders.h"

namespace bv::shaders {

// Lighting is worked out per vertex: with one directional light and no highlights it matches the
// per-pixel result on flat faces and differs by a shade at most on the curved parts, and it leaves the
// rasteriser one colour to interpolate per pixel instead of a normal to light.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance, so meshes of one shape and texture go in one call.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec3 iEmission;
uniform mat4 uViewProj;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
uniform vec3 uLightDir;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vEmission;
#endif
void main() {
    // Back faces are culled, so the normal always faces the viewer's side.
    vec3 n = normalize(iNormalMatrix * aNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    // Surfaces facing the sky get a little more ambient than those facing the ground.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * ndl;
#ifdef TEXTURED
    vColor = vec4(iColor.rgb * light, iColor.a);
    vUv = aUv;
    vEmission = iEmission;
#else
    vColor = vec4(iColor.rgb * light + iEmission, iColor.a);
#endif
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";

const char* const kLitFragment = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vEmission;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(vColor.rgb * t.rgb + vEmission, vColor.a * t.a);
#else
    fragColor = vColor;
#endif
}
)";

// Model meshes: each vertex blends up to four joints of a palette of affine rows (three vec4 per
// joint, so a skin of kMaxSkinJoints fits the uniform space of every ES 3.0 device); an unskinned
// mesh is one joint, its own object. Lighting per vertex as for the primitive meshes.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform vec4 uJoints[192];
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
uniform vec3 uLightDir;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out vec3 vEmission;
#endif
mat4 joint(float index) {
    int i = int(index + 0.5) * 3;
    // The rows are an affine matrix's first three; as columns of the transpose they make the matrix.
    return transpose(mat4(uJoints[i], uJoints[i + 1], uJoints[i + 2], vec4(0.0, 0.0, 0.0, 1.0)));
}
void main() {
    mat4 skin = aWeights.x * joint(aJoints.x);
    if (aWeights.y > 0.0) skin += aWeights.y * joint(aJoints.y);
    if (aWeights.z > 0.0) skin += aWeights.z * joint(aJoints.z);
    if (aWeights.w > 0.0) skin += aWeights.w * joint(aJoints.w);
    vec4 world = skin * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(skin) * aNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uLightColor * ndl;
    vec4 base = uColor * aColor;
#ifdef TEXTURED
    vColor = vec4(base.rgb * light, base.a);
    vUv = aUv;
    vEmission = uEmission;
#else
    vColor = vec4(base.rgb * light + uEmission, base.a);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kTexturedDefine = "#define TEXTURED\n";

const char* const kShadowVertex = R"(
// World-space corners of every blob, built on the CPU, so all blobs go in one call.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aStrength;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vStrength;
void main() {
    vCorner = aCorner;
    vStrength = aStrength;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vStrength * (1.0 - smoothstep(0.35, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace bv::shaders
