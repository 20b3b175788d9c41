#pragma once
// The anti-addiction kit: real-name registration of players in mainland
// China against the publisher's anti-addiction server, the daily play window
// of minors with its countdown and forced logout, and a payment-limit query
// by age. A module of its own: it draws on its own canvas, keeps its own
// store ("aak.dat") and talks to the host only through AntiAddictionKit.
#include "antiaddiction/anti_addiction_kit.hpp"
#include "antiaddiction/common_config.hpp"
#include "antiaddiction/http_service.hpp"
#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/server_records.hpp"
#include "antiaddiction/shared_preferences.hpp"
#include "antiaddiction/user_data.hpp"
#include "antiaddiction/user_service.hpp"
