// The progress's start-up registration: what the composition root hands the runtime for
// progress/ before the first frame, called after artworks/.
#pragma once

// Registers what progress/ owns: the hint dialog's scene ("HintDialog"), the player's
// progress as the catalogue reads it (CatalogueProgress) and the player data's rate-us match
// count, the remote-config int FirebaseKeys::RATE_US_MATCH_COUNT (Player::Initialize), and
// the SDK wrappers the consent flow reaches by name (RegisterPrivacyReceivers).
void RegisterProgress();
