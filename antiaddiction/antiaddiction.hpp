#pragma once
// The anti-addiction kit: real-name registration of players in mainland
// China against the publisher's anti-addiction server, the daily play window
// of minors with its countdown and forced logout, and a payment-limit query
// by age. A module of its own: it draws on its own canvas, keeps its own
// store ("aak.dat") and talks to the host only through AntiAddictionKit.
#include "antiaddiction/aak_lifecycle.hpp"
#include "antiaddiction/aak_root.hpp"
#include "antiaddiction/anti_addiction_core.hpp"
#include "antiaddiction/anti_addiction_kit.hpp"
#include "antiaddiction/base_dialog.hpp"
#include "antiaddiction/common_config.hpp"
#include "antiaddiction/count_time_service.hpp"
#include "antiaddiction/http_service.hpp"
#include "antiaddiction/java_shims.hpp"
#include "antiaddiction/kit_context.hpp"
#include "antiaddiction/limit_tip_dialog.hpp"
#include "antiaddiction/real_name_dialog.hpp"
#include "antiaddiction/server_records.hpp"
#include "antiaddiction/shared_preferences.hpp"
#include "antiaddiction/simple_views.hpp"
#include "antiaddiction/user_data.hpp"
#include "antiaddiction/user_service.hpp"
