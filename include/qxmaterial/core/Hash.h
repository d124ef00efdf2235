#pragma once

// An ordered map kept balanced as a top-down red-black tree: nodes that have two red
// children are split on the way down, so one pass from the root both finds the place of a
// new key and rebalances. The links of the last search path (parent, grandparent,
// great-grandparent) are kept for the rotations.
template <class K, class V>
class Hash {
public:
    struct h_tree {
        h_tree(K k) : key(k) {}
        virtual ~h_tree() = default;
        virtual void reset() {
            left = right = nullptr;
            red = false;
            value = V();
        }

        unsigned char red = 0;
        K key;
        V value = V();
        h_tree* left = nullptr;
        h_tree* right = nullptr;
    };

    Hash() = default;
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;
    virtual ~Hash() { destroy(root); }

    void set(K key, V value) { insert(key)->value = value; }

    bool lookup(K key, V& value) const {
        for (const h_tree* node = root; node; node = key < node->key ? node->left : node->right) {
            if (key == node->key) {
                value = node->value;
                return true;
            }
        }
        return false;
    }

    int getCount() const { return count; }

protected:
    int count = 0;
    h_tree* root = nullptr;
    // The search path of the last descent.
    h_tree* parent = nullptr;
    h_tree* grandparent = nullptr;
    h_tree* greatGrandparent = nullptr;

    // Called with every newly created node.
    virtual void onNodeCreated(h_tree*) {}

    // Finds the node of key, creating it (value 0) when absent.
    virtual h_tree* insert(K key) {
        if (h_tree* found = search(key)) return found;
        h_tree* node = new h_tree(key);
        onNodeCreated(node);
        ++count;
        if (!root) {
            root = node;
            return node;
        }
        (key < parent->key ? parent->left : parent->right) = node;
        node->red = 1;
        if (parent->red) rotateRedPair(node);
        return node;
    }

    // The splitting descent: returns the node of key or null, leaving the path links at the
    // last node visited.
    virtual h_tree* search(K key) {
        parent = grandparent = greatGrandparent = nullptr;
        for (h_tree* node = root; node;) {
            if (isRed(node->left) && isRed(node->right)) split(node);
            greatGrandparent = grandparent;
            grandparent = parent;
            parent = node;
            if (key == node->key) return node;
            node = key < node->key ? node->left : node->right;
        }
        return nullptr;
    }

private:
    static bool isRed(const h_tree* node) { return node && node->red; }

    void split(h_tree* node) {
        node->left->red = 0;
        node->right->red = 0;
        if (!parent) return;  // the root stays black
        node->red = 1;
        if (parent->red) rotateRedPair(node);
    }

    // Restores a red node under a red parent with one or two rotations, then sets the path
    // links so that the descent can continue below node with correct links.
    void rotateRedPair(h_tree* node) {
        const bool parentIsRight = grandparent->right == parent;
        const bool nodeIsInner = parentIsRight ? parent->left == node : parent->right == node;
        h_tree* top = parent;
        if (nodeIsInner) {
            lift(node, parent, grandparent);
            top = node;
        }
        lift(top, grandparent, greatGrandparent);
        if (top == node) {
            parent = greatGrandparent;
            grandparent = nullptr;
        } else {
            grandparent = greatGrandparent;
        }
        greatGrandparent = nullptr;
    }

    // A rotation: child takes the place of its parent `below` in the link of `above` (or as
    // root), and the two turned nodes swap colours.
    void lift(h_tree* child, h_tree* below, h_tree* above) {
        if (below->left == child) {
            below->left = child->right;
            child->right = below;
        } else {
            below->right = child->left;
            child->left = below;
        }
        if (!above)
            root = child;
        else
            (above->left == below ? above->left : above->right) = child;
        const unsigned char colour = child->red;
        child->red = below->red;
        below->red = colour;
    }

    static void destroy(h_tree* node) {
        while (node) {
            destroy(node->left);
            h_tree* right = node->right;
            delete node;
            node = right;
        }
    }
};
