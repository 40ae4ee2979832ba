// Test stand-ins for the platform's Java classes and objects: they record every call with
// its arguments and answer from a table of canned results, so the game's Android paths can
// be run and checked on a machine without Java.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClassHandler.h"
#include "engine/java/JavaValue.h"

namespace Engine {

// One call a fake received.
struct FakeJavaCall {
    std::string method;
    std::vector<JavaValue> args;
};

// The recording and answering shared by fake classes and fake objects. Thread-safe.
class FakeJavaTable {
public:
    using Responder = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    // Calls of `method` answer `result`.
    void Answer(const std::string& method, JavaValue result);
    // Calls of `method` answer what `responder` returns for their arguments. The responder
    // runs outside the fake's lock, so it may call the fake (or the bridge) again.
    void AnswerWith(const std::string& method, Responder responder);
    // Calls of `method` throw AndroidJavaException with `javaMessage`
    // (e.g. "java.lang.IllegalStateException: not ready").
    void Fail(const std::string& method, std::string javaMessage);
    // Strict: a method without an answer throws "java.lang.NoSuchMethodError: <method>".
    // Lenient (the default): it answers null, as a void method does.
    void SetStrict(bool strict);

    // Fields (static fields of a fake class, instance fields of a fake object).
    void SetField(const std::string& field, JavaValue value);
    // The field's value; none when it was never set.
    std::optional<JavaValue> Field(const std::string& field) const;

    // Every call received, in order ("<init>" for constructions of a fake class).
    std::vector<FakeJavaCall> Calls() const;
    std::vector<FakeJavaCall> CallsOf(const std::string& method) const;
    std::size_t CallCount(const std::string& method) const;
    // The arguments of the last call of `method`; none when it was never called.
    std::optional<std::vector<JavaValue>> LastArgs(const std::string& method) const;
    void ClearCalls();

protected:
    // Records the call and answers it from the table.
    JavaValue Respond(const std::string& method, const std::vector<JavaValue>& args);
    // Records the call without answering it.
    void Record(const std::string& method, const std::vector<JavaValue>& args);
    JavaValue ReadField(const std::string& field);
    void WriteField(const std::string& field, const JavaValue& value);

private:
    // How one method answers.
    struct Entry {
        std::optional<JavaValue> result;
        Responder responder;
        std::optional<std::string> failure;
    };

    mutable std::mutex _mutex;
    std::map<std::string, Entry> _answers;
    std::map<std::string, JavaValue> _fields;
    std::vector<FakeJavaCall> _calls;
    bool _strict = false;
};

// A fake Java object.
class FakeJavaObject : public JavaInstanceHandler, public FakeJavaTable {
public:
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) override;
    // Fields that were never set throw "java.lang.NoSuchFieldError: <field>".
    JavaValue Get(const std::string& field) override;
    void Set(const std::string& field, const JavaValue& value) override;
};

// A fake Java class.
class FakeJavaClass : public JavaClassHandler, public FakeJavaTable {
public:
    using InstanceFactory = std::function<std::shared_ptr<JavaInstanceHandler>(const std::vector<JavaValue>& args)>;

    // Makes a fake and registers it with the bridge under `className`.
    static std::shared_ptr<FakeJavaClass> Install(const std::string& className);

    JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args) override;
    // Static fields that were never set throw "java.lang.NoSuchFieldError: <field>".
    JavaValue GetStatic(const std::string& field) override;
    void SetStatic(const std::string& field, const JavaValue& value) override;
    // Records "<init>" and asks the factory; without a factory the class has no constructor.
    std::shared_ptr<JavaInstanceHandler> NewInstance(const std::vector<JavaValue>& args) override;

    // Set before the class is used; the factory may run on any thread that constructs.
    void SetInstanceFactory(InstanceFactory factory);

private:
    InstanceFactory _factory;
};

} // namespace Engine
