"""The game's fixed tables of sound files: voice-pack lines and effects.

These are interfaces of the game (its sound registry plays them by these exact
paths), so they live here in code rather than in the content sources.
"""

# Voice-pack lines: (folder inside the pack, stem). File: folder + stem + "_" + code + ".mp3".
PACK_LINES = [("app_flow/", stem) for stem in (
    "select_a_game_to_play", "tap_a_house_and_see_whats_inside", "tap_on_a_house", "tap_on_an_animal",
    "tap_on_animal_babies", "tap_on_animals_to_see_more", "tap_on_birds_to_see_more",
    "tap_the_house_to_play_the_game")]
PACK_LINES += [("puzzle_house/find_game/", stem) for stem in (
    "can_you_find", "help_me_to_find", "tap_on", "which_one_is", "recognize_animal_from_picture")]
PACK_LINES += [("puzzle_house/indentify_game/", stem) for stem in (
    "lets_play_the_next_level", "the_sound_is_of", "this_sound_is_of", "try_the_next_level",
    "identify_animals_by_sound")]
PACK_LINES += [("puzzle_house/animal_fun/", stem) for stem in (
    "animal_fun", "drag_me", "drag_me_down", "funny_animals", "lets_have_fun_with_animals", "pull_me_up",
    "swipe_down", "swipe_left", "swipe_right", "swipe_top", "tap_center", "tap_me")]
PACK_LINES += [("puzzle_house/jigsaw/", stem) for stem in (
    "arrange_the_pieces_to_see_the_animal", "jigsaw_puzzle", "join_the_pieces", "lets_solve_the_jigsaw")]
PACK_LINES += [("puzzle_house/soundboard/", stem) for stem in (
    "soundboard", "tap_the_animal_to_hear_its_sound")]
PACK_LINES += [("appreciation_negative/", stem) for stem in (
    "give_it_another_try", "look_again", "no", "not_this_one", "oh_no", "oh_oh", "oops", "sorry",
    "think_again", "try_again")]
PACK_LINES += [("appreciation_positive/", stem) for stem in (
    "good", "good_thinking", "good_work", "great_going", "impressive", "nice_work", "oh_yeah", "perfect",
    "right_on", "superb", "sweet", "thats_right", "very_good", "way_to_go", "well_done", "you_are_smart",
    "you_did_it", "youre_good")]
PACK_LINES += [("animals/group_names/", "favorites")]

# The Animal Fun animals and the reactions each has, besides its looping "default".
FUN_REACTIONS = {
    "elephant": ["head_tap", "down_swipe", "leg_tap", "left_swipe", "right_swipe", "top_swipe"],
    "giraffe": ["body_tap", "down_swipe", "leg_tap", "left_swipe", "right_swipe", "top_swipe"],
    "kangaroo": ["body_tap", "down_swipe", "leg_tap", "left_swipe", "right_swipe", "top_swipe", "head_tap"],
    "lion": ["body_tap", "down_swipe", "leg_tap", "left_swipe", "right_swipe", "top_swipe", "head_tap"],
    "parrot": ["body_tap", "leg_tap", "left_swipe", "right_swipe", "top_swipe", "head_tap"],
    "rabbit": ["head_tap", "down_swipe", "body_tap", "left_swipe", "right_swipe", "top_swipe"],
    "monkey": ["body_tap", "down_swipe", "leg_tap", "left_swipe", "right_swipe", "top_swipe", "head_tap"],
}

# Every effect file of the game, relative to the asset tree.
EFFECTS = ["sound/effects/misc/error.mp3",
           "sound/effects/level_completion_effects/Balloon_blast.mp3",
           "sound/effects/level_completion_effects/clapping.mp3"]
for _animal, _reactions in FUN_REACTIONS.items():
    EFFECTS += [f"sound/effects/animal_fun/{_animal}/{stem}.mp3" for stem in ["default"] + _reactions]
EFFECTS += ["sound/effects/jigsaw/piece_add1.mp3", "sound/effects/jigsaw/piece_add2.mp3"]

MUSIC = "sound/track/bg_music.mp3"


def pack_line_paths(code):
    """Paths of the 65 lines inside the pack folder sound_pack_<code>/."""
    return [f"{folder}{stem}_{code}.mp3" for folder, stem in PACK_LINES]


def pack_paths(code, groups):
    """Every file of a language's pack, relative to sound_pack_<code>/."""
    paths = pack_line_paths(code)
    for group in groups:
        folder = group["folder_name"]
        paths.append(f"animals/group_names/{folder}_{code}.mp3")
        paths += [f"animals/{folder}/{a['sound_file_name']}.mp3" for a in group["animals"]]
    return paths
