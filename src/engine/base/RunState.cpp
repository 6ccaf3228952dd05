#include "engine/base/RunState.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bv {
namespace {

struct Owner {
    std::string name;
    RunState::ResetFn reset;
};

// A function-local list: owners register during static initialisation, in no set order.
std::vector<Owner>& Owners() {
    static std::vector<Owner> owners;
    return owners;
}

}  // namespace

void RunState::Register(std::string_view owner, ResetFn reset) {
    auto& owners = Owners();
    // A header-level registration is seen once per program, whatever number of files include it.
    const bool known =
        std::any_of(owners.begin(), owners.end(), [&](const Owner& o) { return o.name == owner; });
    if (!known) owners.push_back({std::string(owner), reset});
}

void RunState::StartRun() {
    for (const Owner& o : Owners()) o.reset();
}

}  // namespace bv
