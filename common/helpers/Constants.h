// Constants: holder classes of named constants of the framework (audio folders, preference
// keys, localisation tags and text colour tags). Nothing reads them.
#pragma once

// Named constants, grouped by use.
struct Constants {
    // Folders of sounds.
    struct Audio {
        static constexpr const char* AMBIENT_SOUNDS_FOLDER_NAME = "Ambient";
        static constexpr const char* HERO_SPEECH_FOLDER_NAME = "HeroSpeech";
    };
    // Numbers with names.
    struct ContantNumbers {
        static constexpr float EXPONENT = 2.71828f;
    };
    // Preference keys.
    struct Prefs {
        static constexpr const char* INTRO_SCENE_PLAYED = "IntroScenePlayed";
        static constexpr const char* INTRO_SCENE_WAS_PLAYED_NOW = "IntroSceneWasPlayedNow";
    };
    // Placeholders inside localised texts.
    struct LocalizationTags {
        static constexpr const char* LINE = "%tag_line%";
        static constexpr const char* COMMA = "%tag_comma%";
        static constexpr const char* USER = "%tag_user%";
        static constexpr const char* TARGET = "%tag_target%";
        static constexpr const char* TYPE = "%tag_type%";
        static constexpr const char* KEY = "%tag_key%";
        static constexpr const char* NUMBER = "%tag_number%";
        static constexpr const char* START_COLOR = "%tag_start_color%";
        static constexpr const char* END_COLOR = "%tag_end_color%";
    };
    // Colour tags of the text renderer: "^C" and RRGGBBAA.
    struct TextColorTags {
        static constexpr const char* GRAY = "^C666666FF";
        static constexpr const char* GREEN = "^C64B804FF";
        static constexpr const char* BLUE = "^C0EB0EAFF";
        static constexpr const char* YELLOW = "^CFFFF00FF";
        static constexpr const char* LIGHT_GRAY = "^CBBBBBBFF";
        static constexpr const char* LIGHT_GREEN = "^C439A04AA";
        static constexpr const char* LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
        static constexpr const char* LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
        static constexpr const char* PERKS_DESK_GRAY = "^C5778A6FF";
        static constexpr const char* WHITE = "^CFFFFFFFF";
    };
};
