#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "qxmaterial/core/Hash.h"

namespace {

// Exposes the tree so that the tests can check the red-black rules.
class InspectableHash : public Hash<long, double> {
public:
    using Node = Hash<long, double>::h_tree;

    int created = 0;

    // Black height of the tree, or -1 when a rule is broken: a black root, no red node
    // with a red child, the same number of black nodes on every path, keys in order.
    int checkedBlackHeight() const {
        if (root && root->red) return -1;
        return blackHeight(root, nullptr, nullptr);
    }
    int height() const { return heightOf(root); }

protected:
    void onNodeCreated(Node* node) override {
        ++created;
        EXPECT_EQ(node->value, 0.0);
        EXPECT_EQ(node->left, nullptr);
        EXPECT_EQ(node->right, nullptr);
    }

private:
    static int heightOf(const Node* n) {
        return n ? 1 + std::max(heightOf(n->left), heightOf(n->right)) : 0;
    }
    static int blackHeight(const Node* n, const long* low, const long* high) {
        if (!n) return 1;
        if ((low && n->key <= *low) || (high && n->key >= *high)) return -1;
        if (n->red && ((n->left && n->left->red) || (n->right && n->right->red))) return -1;
        const int l = blackHeight(n->left, low, &n->key);
        const int r = blackHeight(n->right, &n->key, high);
        if (l < 0 || r < 0 || l != r) return -1;
        return l + (n->red ? 0 : 1);
    }
};

TEST(Hash, SetAssignsAndLookupFinds) {
    Hash<long, double> hash;
    double value = -1;
    EXPECT_FALSE(hash.lookup(7, value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(hash.getCount(), 0);

    hash.set(7, 1.5);
    hash.set(7, 2.5);
    EXPECT_EQ(hash.getCount(), 1);
    ASSERT_TRUE(hash.lookup(7, value));
    EXPECT_EQ(value, 2.5);
    EXPECT_FALSE(hash.lookup(8, value));
    EXPECT_EQ(value, 2.5);
}

// Orders that exercise every rotation: ascending, descending, zig-zag and random keys.
std::vector<std::vector<long>> keyOrders() {
    std::vector<long> ascending(1000);
    for (long i = 0; i < 1000; ++i) ascending[i] = i + 1;
    std::vector<long> descending(ascending.rbegin(), ascending.rend());
    std::vector<long> zigzag;
    for (long i = 0; i < 500; ++i) zigzag.insert(zigzag.end(), {i, 1000 - i});
    std::vector<long> shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(12345));
    std::vector<long> negativeAndRepeated;
    for (long i = -300; i < 300; ++i) negativeAndRepeated.push_back((i * 37) % 211);
    return {ascending, descending, zigzag, shuffled, negativeAndRepeated};
}

TEST(Hash, StaysBalancedAndCorrectForEveryInsertionOrder) {
    int order = 0;
    for (const auto& keys : keyOrders()) {
        InspectableHash hash;
        std::vector<long> distinct;
        for (long key : keys) {
            hash.set(key, key * 0.5);
            ASSERT_GT(hash.checkedBlackHeight(), 0) << "order " << order << " key " << key;
            if (std::find(distinct.begin(), distinct.end(), key) == distinct.end())
                distinct.push_back(key);
        }
        EXPECT_EQ(hash.getCount(), static_cast<int>(distinct.size())) << "order " << order;
        EXPECT_EQ(hash.created, hash.getCount());
        // A red-black tree of n keys is at most 2 log2(n + 1) high.
        EXPECT_LE(hash.height(), 2 * std::log2(distinct.size() + 1.0)) << "order " << order;
        for (long key : distinct) {
            double value = 0;
            ASSERT_TRUE(hash.lookup(key, value)) << "order " << order << " key " << key;
            EXPECT_EQ(value, key * 0.5);
        }
        double value = 0;
        EXPECT_FALSE(hash.lookup(100000, value));
        ++order;
    }
}

}  // namespace
