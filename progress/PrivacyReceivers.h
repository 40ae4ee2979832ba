// The progress wrappers the consent flow reaches by name: each SDK wrapper's SetUserConsent
// under its class name, and the analytics wrapper's events, instance id and start.
#pragma once

// Registers them with QKPrivacyClasses for the current runtime.
void RegisterPrivacyReceivers();
