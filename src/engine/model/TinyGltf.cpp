// The glTF reader's code, compiled once here with the engine's own file access and picture decoding
// (its default file access and image codecs are left out).
#include <fstream>  // its writer uses file streams even without its file access

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
