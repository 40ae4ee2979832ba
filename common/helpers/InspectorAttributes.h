// Inspector attributes: markers on fields of components and settings assets that tell the
// editor's inspector how to show them. They carry a little data and do nothing at run time.
// C++ has no reflection, so a "type" that an attribute lists values of is described by an
// EnumSourceClass: its constant fields' texts and its static list methods.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ResourceType.h"

// Base of the attributes the inspector draws with.
struct InspectorDrawingAttribute {
    virtual ~InspectorDrawingAttribute() = default;
};

// What EnumAttribute reads of a class: its public static constants as texts, in declaration
// order, and its static methods that answer a list of texts, by name.
struct EnumSourceClass {
    std::string name;
    std::vector<std::string> constFields;
    std::map<std::string, std::function<std::vector<std::string>()>> staticMethods;
};

// An array field whose elements are labelled by the names of an enumeration.
struct EnumArrayAttribute : InspectorDrawingAttribute {
    EnumArrayAttribute(std::string propertyName, std::type_index enumType)
        : PropertyName(std::move(propertyName)), EnumType(enumType) {}
    std::string PropertyName;
    std::type_index EnumType;
};

// Shows an enumeration field as a set of flags.
struct EnumFlagsAttribute : InspectorDrawingAttribute {};

namespace Cairn {
// The framework's own flags marker, alike in use.
struct EnumFlagsAttribute : InspectorDrawingAttribute {};
} // namespace Cairn

// A choice list of texts for a field: given, or read from a source class.
class EnumAttribute : public InspectorDrawingAttribute {
public:
    EnumAttribute() = default;
    // The constants of `sourceClassConstFields` (when given).
    explicit EnumAttribute(const EnumSourceClass* sourceClassConstFields);
    // The list answered by the static method `sourceMethodList` of `sourceClassList`; nothing
    // without a class, the constants when the method name is empty.
    EnumAttribute(const EnumSourceClass* sourceClassList, const std::string& sourceMethodList);
    EnumAttribute(std::initializer_list<std::string> list) : listForEnum(list) {}
    explicit EnumAttribute(const std::vector<std::string>& list) : listForEnum(list) {}

    // Re-read from the source class first when there is one.
    const std::vector<std::string>& ListForEnum();

    // Calls the source class's method; an unknown method gives an empty list (logged).
    void UpdateMethod();
    // The source class's constants.
    void UpdateFields();

    std::vector<std::string> listForEnum;
    const EnumSourceClass* listSourceClass = nullptr;
    std::string listSourceMethod;
};

// The order of a build pre-processing step; not drawn.
class PreProcessBuildAttribute {
public:
    PreProcessBuildAttribute() = default;
    explicit PreProcessBuildAttribute(int callbackOrder) : m_callbackOrder(callbackOrder) {}
    int callbackOrder() const { return m_callbackOrder; }

private:
    int m_callbackOrder = 1;
};

// The property that receives the field's value when it is edited.
class PropertyValueAttribute : public InspectorDrawingAttribute {
public:
    explicit PropertyValueAttribute(std::string propertySetter) : propertyName(std::move(propertySetter)) {}
    const std::string& PropertyName() const { return propertyName; }

private:
    std::string propertyName;
};

// Shows the field as a choice of sorting layers; the setter as above.
class SortingLayerAttribute : public PropertyValueAttribute {
public:
    using PropertyValueAttribute::PropertyValueAttribute;
};

// The kind of resource a path field points to.
struct ResourceLinkAttribute : InspectorDrawingAttribute {
    ResourceLinkAttribute() = default;
    explicit ResourceLinkAttribute(const Engine::ResourceType& type) : resourceType(&type) {}
    const Engine::ResourceType* resourceType = &Engine::ResourceTypeOf<Engine::Object>();
};

namespace Cairn::Inspector::ArrayElementTitles {
// The element field whose value titles each element of an array.
struct ArrayElementTitleAttribute : InspectorDrawingAttribute {
    explicit ArrayElementTitleAttribute(std::string fieldName) : FieldName(std::move(fieldName)) {}
    std::string FieldName;
};
} // namespace Cairn::Inspector::ArrayElementTitles

// Shows a vector field on one line.
struct VectorCompactAttribute : InspectorDrawingAttribute {};
