// Game::JigsawAnimals and JigsawPatterns: the seven jigsaw animals and the two ways
// each is cut, with the files and board settings of every puzzle.
#pragma once

#include <string>

namespace Game {

enum class JigsawAnimals : int { Elephant = 0, Giraffe, Kangaroo, Lion, Monkey, Parrot, Rabbit };

inline constexpr int kJigsawAnimalCount = 7;

}  // namespace Game

enum class JigsawPatterns : int { PATTERN1 = 0, PATTERN2 = 1 };

namespace Game {

// Where one puzzle's files lie and how its board is drawn.
struct JigsawPuzzleInfo {
    std::string baseFolder;   // "jigsaw/Pattern1/kangaroo/"
    std::string folderName;   // "kangaroo": the layout file is baseFolder + folderName + ".json"
    std::string boardLayer;   // the layer whose image is the white silhouette
    float boardScale = 1.0f;  // scale of the board, and of a piece while held or placed
    std::string layoutFile() const { return baseFolder + folderName + ".json"; }
    std::string imageFile(const std::string& layer) const { return baseFolder + layer + ".png"; }
};

JigsawPuzzleInfo jigsawPuzzleInfo(JigsawAnimals animal, JigsawPatterns pattern);
// The catalogue name of the animal ("Elephant" … "Rabbit").
const char* jigsawCatalogueName(JigsawAnimals animal);
const char* jigsawPatternName(JigsawPatterns pattern);

}  // namespace Game
