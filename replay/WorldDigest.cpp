#include "replay/WorldDigest.h"

#include "app/GameState.h"
#include "support/Random.h"
#include "world/WorldObjects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

int buggyIndex(const Buggy* b) {
    const std::vector<Buggy>& pool = buggySwarm.buggies;
    if (b == nullptr) {
        return -1;
    }
    if (pool.empty() || b < pool.data() || b >= pool.data() + pool.size()) {
        return -2;
    }
    return static_cast<int>(b - pool.data());
}

// FNV-1a over the bytes of each value, lowest byte first; a list goes in
// as its length, then each of its items.
class Digest {
  public:
    // The desires are numbered once, by address, so that each link is found
    // by a binary search rather than a walk of the list: the digest stays
    // linear in the world, give or take a logarithm.
    Digest() {
        desireIndices.reserve(desireList.desires.size());
        for (std::size_t i = 0; i < desireList.desires.size(); ++i) {
            desireIndices.emplace_back(desireList.desires[i].get(), static_cast<int>(i));
        }
        std::sort(desireIndices.begin(), desireIndices.end());
    }

    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            sum = (sum ^ ((value >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    }
    void add(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits, 4);
    }
    void add(int value) { add(static_cast<std::uint32_t>(value), 4); }
    void add(bool value) { add(value ? 1u : 0u, 1); }
    void add(const Desire* d) { add(desireIndex(d)); }
    void add(const Buggy* b) { add(buggyIndex(b)); }
    template <class T> void add(const std::vector<T>& list) {
        add(static_cast<int>(list.size()));
        for (const T& item : list) {
            addItem(item);
        }
    }

    template <class T> void addFields(const T& object) { forEachField(object, *this); }
    // Each field the list visits.
    template <class T> void operator()(const T& field) { add(field); }

    std::uint64_t sum = 14695981039346656037ULL;

  private:
    // Where a link points: its position in the list, -1 for none, -2 for an
    // object that is in no list.
    int desireIndex(const Desire* d) const {
        if (d == nullptr) {
            return -1;
        }
        auto found =
            std::lower_bound(desireIndices.begin(), desireIndices.end(), std::make_pair(d, 0));
        return found != desireIndices.end() && found->first == d ? found->second : -2;
    }

    std::vector<std::pair<const Desire*, int>> desireIndices;

    // The swarm's buggies and the list's desires are the objects
    // themselves; the other lists hold links.
    void addItem(const Buggy& b) { addFields(b); }
    void addItem(const std::unique_ptr<Desire>& d) { addFields(*d); }
    template <class T> void addItem(const T* link) { add(link); }
};

} // namespace

std::uint64_t worldDigest() {
    Digest digest;
    digest.add(GameState);
    digest.add(GamePaused);
    digest.add(randomState(), 4);
    digest.addFields(buggySwarm);
    digest.addFields(desireList);
    digest.addFields(blower);
    return digest.sum;
}
