// The foundation's join points: the app's lifecycle (launch, pause, resume, quit), its
// sessions (start, pause, resume, complete) and the device-geo refresh. Each has its
// interface (...JP), its definition (...JPD) and its advice operation (...JPA).
#pragma once

#include <string>

#include "framework/aop/AOP.h"
#include "framework/aop/AopInterfaces.h"
#include "framework/aop/JoinPointDefinition.h"

namespace Cairn {

// ---- Interfaces an aspect implements to hear the foundation -------------------------

// The app has launched.
class IOnAppLaunchJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppLaunch() = 0;
};

// The app goes to the background.
class IOnAppPauseJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppPause() = 0;
};

// The app is back in the foreground.
class IOnAppResumeJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppResume() = 0;
};

// The app quits.
class IOnAppQuitJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppQuit() = 0;
};

// A session has started.
class IOnSeanceStartJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceStart() = 0;
};

// The session is paused.
class IOnSeancePauseJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeancePause() = 0;
};

// The paused session goes on.
class IOnSeanceResumeJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceResume() = 0;
};

// The session has ended.
class IOnSeanceCompleteJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceComplete() = 0;
};

// The device's country code was looked up: whether it changed and whether it is fresh.
class IOnDeviceGeoRefreshJP : public virtual IAopJoinPoint {
public:
    virtual void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) = 0;
};

// ---- Definitions --------------------------------------------------------------------

// Delivers IOnAppLaunchJP; no arguments.
class OnAppLaunchJPD : public JoinPointDefinition<IOnAppLaunchJP> {
protected:
    void invokeListener(IOnAppLaunchJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnAppPauseJP; no arguments.
class OnAppPauseJPD : public JoinPointDefinition<IOnAppPauseJP> {
protected:
    void invokeListener(IOnAppPauseJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnAppResumeJP; no arguments.
class OnAppResumeJPD : public JoinPointDefinition<IOnAppResumeJP> {
protected:
    void invokeListener(IOnAppResumeJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnAppQuitJP; no arguments.
class OnAppQuitJPD : public JoinPointDefinition<IOnAppQuitJP> {
protected:
    void invokeListener(IOnAppQuitJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnSeanceStartJP; no arguments.
class OnSeanceStartJPD : public JoinPointDefinition<IOnSeanceStartJP> {
protected:
    void invokeListener(IOnSeanceStartJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnSeancePauseJP; no arguments.
class OnSeancePauseJPD : public JoinPointDefinition<IOnSeancePauseJP> {
protected:
    void invokeListener(IOnSeancePauseJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnSeanceResumeJP; no arguments.
class OnSeanceResumeJPD : public JoinPointDefinition<IOnSeanceResumeJP> {
protected:
    void invokeListener(IOnSeanceResumeJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnSeanceCompleteJP; no arguments.
class OnSeanceCompleteJPD : public JoinPointDefinition<IOnSeanceCompleteJP> {
protected:
    void invokeListener(IOnSeanceCompleteJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnDeviceGeoRefreshJP; arguments geo (std::string), changed (bool), actual (bool).
class OnDeviceGeoRefreshJPD : public JoinPointDefinition<IOnDeviceGeoRefreshJP> {
protected:
    void invokeListener(IOnDeviceGeoRefreshJP& aspect, const AdviceArgs& args) const override;
};

// ---- Advice operations, called on AOP::AdviceFoundation() -----------------------------

namespace OnAppLaunchJPA {
void OnAppLaunch(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnAppPauseJPA {
void OnAppPause(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnAppResumeJPA {
void OnAppResume(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnAppQuitJPA {
void OnAppQuit(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnSeanceStartJPA {
void OnSeanceStart(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnSeancePauseJPA {
void OnSeancePause(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnSeanceResumeJPA {
void OnSeanceResume(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnSeanceCompleteJPA {
void OnSeanceComplete(const JoinPointsFoundationAdvicesScope& scope);
}
namespace OnDeviceGeoRefreshJPA {
void OnDeviceGeoRefresh(const JoinPointsFoundationAdvicesScope& scope, const std::string& geo, bool changed,
                        bool actual);
}

} // namespace Cairn
