// Constants shared by the Android build records and the Gradle template step.
#pragma once

// The separator of one-string lists of Gradle lines, and where the Gradle template lives.
struct AndroidUtilsConstants {
    // The tab character: SDK settings keep their Gradle lines as one tab-separated string.
    static constexpr char GRADLE_SEPARATOR = '\t';
    // The Gradle template, relative to the engine's data folder.
    static constexpr const char* GRADLE_FILE_PATH = "Plugins/Android/mainTemplate.gradle";
};
