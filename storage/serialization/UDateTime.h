// A date the engine's own scene serialisation can keep: the engine stores the text field,
// the game reads the date field. No data class of the game holds one.
#pragma once

#include <string>

#include "engine/time/DateTime.h"

namespace Cairn {

// A date with its stored text form.
class UDateTime {
public:
    // The date (hidden in the inspector).
    Engine::DateTime dateTime;
    // The form the engine stores (hidden in the inspector).
    std::string _dateTime;

    UDateTime() = default;
    UDateTime(const Engine::DateTime& date) : dateTime(date) {}
    operator Engine::DateTime() const { return dateTime; }

    // Before the engine serialises the object: the date as general date-and-time text
    // ("MM/dd/yyyy HH:mm:ss").
    void OnBeforeSerialize();
    // After the engine deserialised it: the text read leniently (with or without time,
    // one- or two-digit parts, ISO 8601); text that does not parse gives the minimum date.
    void OnAfterDeserialize();
};

} // namespace Cairn
