/*
 * Maps an animal and a pattern to folder, board layer and board scale through a constant table.
 * The enum's value is the row index, so rows must stand in enum order.
 */
#include "screens/jigsaw/JigsawAnimals.h"

namespace Game {

namespace {
struct AnimalRow {
    const char* catalogueName;
    const char* folder;
    const char* boardLayer[2];
    float boardScale[2];
};

// The two entries in braces belong to PATTERN1 and PATTERN2. Catalogue name and folder are
// separate columns because they can differ in case, as for the kangaroo.
constexpr AnimalRow kAnimals[kJigsawAnimalCount] = {
    {"Elephant", "Elephant", {"Layer 4", "Elephant White"}, {0.7f, 0.6f}},
    {"Giraffe", "Giraffe", {"Layer 4", "Edited"}, {1, 1}},
    {"Kangaroo", "kangaroo", {"Layer 15", "Kangaroo White"}, {1, 1}},
    {"Lion", "Lion", {"Layer 1", "Lion White"}, {1, 1}},
    {"Monkey", "Monkey", {"Layer 1", "Monkey White"}, {1, 1}},
    {"Parrot", "Parrot", {"Layer 4", "Parrot White"}, {1, 1}},
    {"Rabbit", "Rabbit", {"Layer 6", "Rabbit White"}, {1, 1}},
};

// An index outside the table falls back to the first row.
const AnimalRow& rowOf(JigsawAnimals animal) {
    int index = int(animal);
    return kAnimals[index >= 0 && index < kJigsawAnimalCount ? index : 0];
}
}  // namespace

JigsawPuzzleInfo jigsawPuzzleInfo(JigsawAnimals animal, JigsawPatterns pattern) {
    const AnimalRow& row = rowOf(animal);
    // For the kangaroo, PATTERN2 gives "jigsaw/Pattern2/kangaroo/" and the layer "Kangaroo White".
    int p = pattern == JigsawPatterns::PATTERN2 ? 1 : 0;
    JigsawPuzzleInfo info;
    info.baseFolder = std::string("jigsaw/") + (p ? "Pattern2/" : "Pattern1/") + row.folder + "/";
    info.folderName = row.folder;
    info.boardLayer = row.boardLayer[p];
    info.boardScale = row.boardScale[p];
    return info;
}

const char* jigsawCatalogueName(JigsawAnimals animal) { return rowOf(animal).catalogueName; }

const char* jigsawPatternName(JigsawPatterns pattern) {
    return pattern == JigsawPatterns::PATTERN2 ? "PATTERN2" : "PATTERN1";
}

}  // namespace Game
