/*
 * Keeps a mutex-guarded table of scripted answers, field values and received calls, and puts it
 * behind the class and object handler interfaces. A test scripts the table by method name; code
 * under test then arrives through an override such as Call or CallStatic, which forwards to
 * Respond, and that logs the call before choosing its answer. Fields live in a separate map that
 * both sides share, so a value written by the code under test can be read back by the test.
 * Install ties a fake class to its Java name through the bridge, so it has to run before code
 * looks that name up.
 */
#include "engine/testing/FakeJavaClass.h"

#include "engine/java/AndroidJavaException.h"
#include "engine/java/JavaBridge.h"

namespace Engine {

// ---------------------------------------------------------------------------
// FakeJavaTable
// ---------------------------------------------------------------------------

void FakeJavaTable::Answer(const std::string& method, JavaValue result) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The whole entry is replaced, so a method holds one kind of answer at a time: Answer after
    // Fail on the same method stops it from throwing.
    _answers[method] = Entry{std::move(result), nullptr, std::nullopt};
}

void FakeJavaTable::AnswerWith(const std::string& method, Responder responder) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[method] = Entry{std::nullopt, std::move(responder), std::nullopt};
}

void FakeJavaTable::Fail(const std::string& method, std::string javaMessage) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[method] = Entry{std::nullopt, nullptr, std::move(javaMessage)};
}

void FakeJavaTable::SetStrict(bool strict) {
    std::lock_guard<std::mutex> lock(_mutex);
    _strict = strict;
}

void FakeJavaTable::SetField(const std::string& field, JavaValue value) {
    std::lock_guard<std::mutex> lock(_mutex);
    _fields[field] = std::move(value);
}

std::optional<JavaValue> FakeJavaTable::Field(const std::string& field) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _fields.find(field);
    // nullopt means never set; a field that was set to a null value is found and comes back as
    // that value.
    if (found == _fields.end()) return std::nullopt;
    return found->second;
}

std::vector<FakeJavaCall> FakeJavaTable::Calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<FakeJavaCall> FakeJavaTable::CallsOf(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<FakeJavaCall> calls;
    for (const FakeJavaCall& call : _calls)
        if (call.method == method) calls.push_back(call);
    return calls;
}

std::size_t FakeJavaTable::CallCount(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::size_t count = 0;
    for (const FakeJavaCall& call : _calls)
        if (call.method == method) ++count;
    return count;
}

std::optional<std::vector<JavaValue>> FakeJavaTable::LastArgs(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Searches from the newest call backwards, so the first match is the latest one.
    for (auto call = _calls.rbegin(); call != _calls.rend(); ++call)
        if (call->method == method) return call->args;
    return std::nullopt;
}

void FakeJavaTable::ClearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Only the log is emptied; scripted answers, fields and strictness stay in force.
    _calls.clear();
}

JavaValue FakeJavaTable::Respond(const std::string& method, const std::vector<JavaValue>& args) {
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Logged before the lookup, so calls that throw or have no answer are counted too.
        _calls.push_back({method, args});
        auto found = _answers.find(method);
        if (found == _answers.end()) {
            if (_strict) throw AndroidJavaException::NoSuchMethod(method);
            return {};
        }
        const Entry& entry = found->second;
        if (entry.failure) throw AndroidJavaException(*entry.failure);
        if (entry.result) return *entry.result;
        // Copied out so that it can run after the lock is released: the mutex is not recursive,
        // and a responder that called back into this fake would otherwise deadlock. The copy also
        // stays valid if the entry is replaced meanwhile.
        responder = entry.responder;
    }
    return responder ? responder(args) : JavaValue();
}

void FakeJavaTable::Record(const std::string& method, const std::vector<JavaValue>& args) {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back({method, args});
}

JavaValue FakeJavaTable::ReadField(const std::string& field) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _fields.find(field);
    // Strictness has no say here: an unset field throws even in lenient mode.
    if (found == _fields.end()) throw AndroidJavaException::NoSuchField(field);
    return found->second;
}

void FakeJavaTable::WriteField(const std::string& field, const JavaValue& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    _fields[field] = value;
}

// ---------------------------------------------------------------------------
// FakeJavaObject
// ---------------------------------------------------------------------------

JavaValue FakeJavaObject::Call(const std::string& method, const std::vector<JavaValue>& args) {
    return Respond(method, args);
}

JavaValue FakeJavaObject::Get(const std::string& field) { return ReadField(field); }

void FakeJavaObject::Set(const std::string& field, const JavaValue& value) { WriteField(field, value); }

// ---------------------------------------------------------------------------
// FakeJavaClass
// ---------------------------------------------------------------------------

std::shared_ptr<FakeJavaClass> FakeJavaClass::Install(const std::string& className) {
    auto fake = std::make_shared<FakeJavaClass>();
    JavaBridge::RegisterClass(className, fake);
    return fake;
}

JavaValue FakeJavaClass::CallStatic(const std::string& method, const std::vector<JavaValue>& args) {
    return Respond(method, args);
}

JavaValue FakeJavaClass::GetStatic(const std::string& field) { return ReadField(field); }

void FakeJavaClass::SetStatic(const std::string& field, const JavaValue& value) { WriteField(field, value); }

std::shared_ptr<JavaInstanceHandler> FakeJavaClass::NewInstance(const std::vector<JavaValue>& args) {
    // Logged first, so an attempt shows up even when no factory is set and the call throws.
    Record("<init>", args);
    if (!_factory) throw AndroidJavaException::NoSuchMethod("<init>");
    // Runs with no lock held, so the factory may script or query this fake.
    return _factory(args);
}

void FakeJavaClass::SetInstanceFactory(InstanceFactory factory) { _factory = std::move(factory); }

} // namespace Engine
