/*
 * Defines the name constant that the header's class only declares.
 */
#include "common/helpers/CustomDebug.h"

const std::string CustomDebug::DEFINE_DEBUG = "DEBUG_TARGET";
