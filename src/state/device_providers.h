#pragma once

#include "state/providers.h"

class LanguageController;
class Biometrics;

/** The user's language choice; starts loading on first read. */
extern const Provider<LanguageController> languageProvider;
/** Device authentication for the lock. */
extern const Provider<Biometrics> biometricsProvider;
