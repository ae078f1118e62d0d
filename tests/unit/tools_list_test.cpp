// The list template's cursor: where it stands after every operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/tools.h"

namespace {

// A list of numbers, with its contents and cursor read back as text.
struct Item {
  // Both constructors add to alive and the destructor takes one off, so an object the list leaks
  // stays visible as a count above its starting value.
  explicit Item(int v) : value(v) { ++alive; }
  Item(const Item& o) : value(o.value) { ++alive; }
  Item& operator=(const Item& o) = default;
  ~Item() { --alive; }
  bool operator==(const Item& o) const { return value == o.value; }
  int value;
  static int alive;
};
int Item::alive = 0;

class Numbers : public tools::list<Item> {
 public:
  // The items are made with new because the list takes them over and deletes them. append moves
  // the cursor, so {1, 2, 3} hands each operation the state 1 2 [3].
  explicit Numbers(std::vector<int> values) {
    for (int v : values) append(new Item(v));
  }
  // "1 [2] 3": the values from the head, the current one in brackets.
  std::string Show() const {
    std::string s;
    for (auto* n = Head; n; n = n->Next) {
      if (!s.empty()) s += ' ';
      std::string v = std::to_string(n->Data->value);
      // Compares node addresses, not values, so in 4 5 4 only the current 4 gets brackets; with no
      // current node there are none.
      s += n == Current ? "[" + v + "]" : v;
    }
    return s;
  }
  // Follows Next while checking Previous against the node just left, then expects to have ended at
  // Tail; an empty list passes only if Tail is null. Show reads the forward links alone, so a
  // stale Previous after a removal is caught here.
  bool LinksConsistent() const {
    const tools::list_node<Item>* prev = nullptr;
    for (auto* n = Head; n; n = n->Next) {
      if (n->Previous != prev) return false;
      prev = n;
    }
    return prev == Tail;
  }
};

struct CursorCase {
  const char* name;
  std::vector<int> values;
  void (*op)(Numbers&);
  const char* after;
};

TEST(ToolsList, CursorAfterEachOperation) {
  const CursorCase cases[] = {
      {"append makes the new tail current", {1, 2, 3}, [](Numbers&) {}, "1 2 [3]"},
      {"rewind", {1, 2, 3}, [](Numbers& l) { l.rewind(); }, "[1] 2 3"},
      {"next at the tail stays", {1, 2, 3}, [](Numbers& l) { l.next(); }, "1 2 [3]"},
      {"previous at the head stays", {1, 2, 3}, [](Numbers& l) { l.rewind(); l.previous(); }, "[1] 2 3"},
      {"fetch finds the first equal", {4, 5, 4}, [](Numbers& l) { Item k(4); l.fetch(&k); }, "[4] 5 4"},
      {"failed fetch leaves no current node", {1, 2}, [](Numbers& l) { Item k(9); l.fetch(&k); }, "1 2"},
      {"next after a failed fetch does nothing", {1, 2},
       [](Numbers& l) { Item k(9); l.fetch(&k); l.next(); l.previous(); }, "1 2"},
      {"rewind after a failed fetch", {1, 2}, [](Numbers& l) { Item k(9); l.fetch(&k); l.rewind(); }, "[1] 2"},
      {"remove the middle: the previous becomes current", {1, 2, 3},
       [](Numbers& l) { l.rewind(); l.next(); l.remove_item(); }, "[1] 3"},
      {"remove the head: the new head becomes current", {1, 2, 3},
       [](Numbers& l) { l.rewind(); l.remove_item(); }, "[2] 3"},
      {"remove the tail: the new tail becomes current", {1, 2, 3}, [](Numbers& l) { l.remove_item(); }, "1 [2]"},
      {"remove the only node", {1}, [](Numbers& l) { l.remove_item(); }, ""},
      {"remove on an empty list", {}, [](Numbers& l) { l.remove_item(); l.omit_item(); }, ""},
      {"remove after a failed fetch does nothing", {1, 2},
       [](Numbers& l) { Item k(9); l.fetch(&k); l.remove_item(); l.omit_item(); Item s(7); l.set(&s); }, "1 2"},
      {"set copies into the current object", {1, 2}, [](Numbers& l) { Item s(7); l.set(&s); }, "1 [7]"},
      {"to_end", {1, 2, 3}, [](Numbers& l) { l.rewind(); l.to_end(); }, "1 2 [3]"},
  };
  for (const auto& c : cases) {
    // A fresh list for each case, destroyed at the end of the pass, keeps the cases independent
    // and lets alive return to 0 after the loop.
    Numbers l(c.values);
    c.op(l);
    EXPECT_EQ(l.Show(), c.after) << c.name;
    EXPECT_TRUE(l.LinksConsistent()) << c.name;
  }
  EXPECT_EQ(Item::alive, 0);  // every object went with its list
}

TEST(ToolsList, EndsPopulationAndItem) {
  Numbers empty({});
  EXPECT_EQ(empty.population(), 0);
  EXPECT_TRUE(empty.is_empty());
  EXPECT_FALSE(empty.at_start());
  EXPECT_FALSE(empty.at_end());
  EXPECT_EQ(empty.item(), nullptr);
  Item k(1);
  EXPECT_EQ(empty.fetch(&k), 0);

  Numbers l({1, 2, 3});
  EXPECT_EQ(l.population(), 3);
  EXPECT_TRUE(l.at_end());
  l.next();
  EXPECT_TRUE(l.at_end());
  l.rewind();
  EXPECT_TRUE(l.at_start());
  l.previous();
  EXPECT_TRUE(l.at_start());
  // A fetch that finds nothing clears the cursor instead of leaving it on 1, so the list is at
  // neither end although it holds three nodes.
  Item absent(8);
  EXPECT_EQ(l.fetch(&absent), 0);
  EXPECT_EQ(l.item(), nullptr);  // nothing to dereference
  EXPECT_FALSE(l.at_start());
  EXPECT_FALSE(l.at_end());
}

TEST(ToolsList, OmitHandsTheObjectToTheCaller) {
  int before = Item::alive;
  {
    Numbers l({1, 2, 3});
    l.rewind();
    l.next();
    // The pointer is taken first, because omit_item unlinks this object and moves the cursor to 1.
    Item* kept = l.item();
    l.omit_item();
    EXPECT_EQ(l.Show(), "[1] 3");
    EXPECT_EQ(kept->value, 2);  // still usable
    // omit_item does not delete, so without this line the final count would be one above before.
    delete kept;
    l.remove_item();
    EXPECT_EQ(Item::alive, before + 1);  // removed objects are gone
  }
  EXPECT_EQ(Item::alive, before);
}

TEST(ToolsList, StringsCompareByText) {
  tools::list<tools::string> l;
  l.append(new tools::string("alpha"));
  l.append(new tools::string("beta"));
  // A separate object with the same text, so a match by address would fail. The appends left the
  // cursor on beta, so at_start also shows that fetch moved it.
  tools::string k("alpha");
  EXPECT_EQ(l.fetch(&k), 1);
  EXPECT_TRUE(l.at_start());
}

}  // namespace
