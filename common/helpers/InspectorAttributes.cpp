/*
 * Fills an attribute's list of choices from an EnumSourceClass, either by copying its constants or
 * by calling one of its static methods. The class is held by plain pointer and read again on every
 * ListForEnum call, so it must outlive the attribute; a list given directly has no source class
 * and is never refreshed.
 */
#include "common/helpers/InspectorAttributes.h"

#include "engine/core/Log.h"

EnumAttribute::EnumAttribute(const EnumSourceClass* sourceClassConstFields) {
    if (sourceClassConstFields) listSourceClass = sourceClassConstFields;
    UpdateFields();
}

EnumAttribute::EnumAttribute(const EnumSourceClass* sourceClassList, const std::string& sourceMethodList) {
    if (!sourceClassList) return;
    listSourceClass = sourceClassList;
    // The list stays empty for now; ListForEnum later finds no method name and copies the
    // constants.
    if (sourceMethodList.empty()) return;
    listSourceMethod = sourceMethodList;
    UpdateMethod();
}

const std::vector<std::string>& EnumAttribute::ListForEnum() {
    if (listSourceClass) {
        if (!listSourceMethod.empty())
            UpdateMethod();
        else
            UpdateFields();
    }
    // The reference is to the member, so a later call can change the list a caller still holds.
    return listForEnum;
}

void EnumAttribute::UpdateMethod() {
    if (!listSourceClass) return;
    auto it = listSourceClass->staticMethods.find(listSourceMethod);
    // The second test catches a registered name whose std::function is empty; calling that would
    // throw std::bad_function_call.
    if (it == listSourceClass->staticMethods.end() || !it->second) {
        Engine::Debug::LogError("EnumAttribute: " + listSourceClass->name + " has no static method '" + listSourceMethod + "'");
        listForEnum.clear();
        return;
    }
    listForEnum = it->second();
}

void EnumAttribute::UpdateFields() {
    if (!listSourceClass) return;
    listForEnum = listSourceClass->constFields;
}
