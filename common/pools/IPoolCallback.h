// The notifications a component of a pooled object may listen to: handed out and parked,
// each in two rounds (the whole active hierarchy first, then the object's own components).
#pragma once

// Implemented by components of pooled objects. On a hand-out OnCreateFromPool reaches the
// object and its active descendants, then OnPop the object's own components; on parking
// OnReturnToPool reaches the same hierarchy, then OnPush the own components.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    // Called on every hand-out, not only when the copy was first made.
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};
