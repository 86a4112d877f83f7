# Build settings: links, addresses, identifiers and keys. They live here, with
# values of the right form, and reach the code only through the generated header
# <moxalo/BuildSettings.h>. Override any of them with -D on the cmake line.
set(MOXALO_SETTINGS_DIR ${CMAKE_BINARY_DIR}/generated)

macro(moxalo_setting name value doc)
  set(${name} "${value}" CACHE STRING "${doc}")
endmacro()

moxalo_setting(MOXALO_APP_NAME "Moxalo" "Name of the game as shown to people")
moxalo_setting(MOXALO_APP_ID "example.velbrook.Moxalo" "Reverse-DNS identifier of the installed desktop entry and its metadata")

# Host bridge (ads and analytics). Values have the networks' forms; replace them with
# the real identifiers for a release build.
moxalo_setting(MOXALO_FLURRY_API_KEY "MX7Q2K9D4L8P3R6T1V5W" "Flurry API key (20 upper-case letters and digits)")
moxalo_setting(MOXALO_TAPJOY_KEY_1 "3f6a1c2e-8b4d-4e7f-9a21-5c0d7e8f9b10" "First TapJoy key (UUID form)")
moxalo_setting(MOXALO_TAPJOY_KEY_2 "k3Lp9QzR2vXw7YtB4nMs" "Second TapJoy key (20 letters and digits)")
moxalo_setting(MOXALO_ADMOB_AD_UNIT_1 "ca-app-pub-1234567890123456/1234567890" "First AdMob ad-unit identifier")
moxalo_setting(MOXALO_ADMOB_AD_UNIT_2 "ca-app-pub-1234567890123456/2345678901" "Second AdMob ad-unit identifier")
moxalo_setting(MOXALO_ANALYTICS_TRACKING_ID "UA-12345678-1" "Analytics tracking identifier")

# Store/profile/levels package. The secret and keys are compiled into the game; they
# are never logged.
moxalo_setting(MOXALO_STORAGE_SECRET "QmVkXoRaTnLpZsWcHyF" "Secret of the package's storage (19 letters)")
moxalo_setting(MOXALO_PRODUCT_NAME "Moxalo" "Product name the package records in its referrer")
moxalo_setting(MOXALO_ONLINE_GAME_KEY "6b1e0c4a-2f7d-4a9e-8c35-91d0b7e2f4a6" "Online-service game key (UUID form)")
moxalo_setting(MOXALO_ONLINE_ENV_KEY "d83f5a27-0e9c-4b61-a7f2-3c58e1b9d0a4" "Online-service environment key (UUID form)")
moxalo_setting(MOXALO_TWITTER_CONSUMER_KEY "p4Lk9Xw2Qz7Rm3Tv8Ns1Bh6Jd" "Twitter consumer key (25 letters and digits)")
moxalo_setting(MOXALO_TWITTER_CONSUMER_SECRET "Zq8Wm2Rt6Yp0Lk4Xn9Vb3Hs7Jd1Fg5Ce8Ua2Io6Pl0Km4Nj9Bh" "Twitter consumer secret (50 letters and digits)")
moxalo_setting(MOXALO_GOOGLE_CLIENT_ID "123456789012-a1b2c3d4e5f6g7h8i9j0k1l2m3n4o5p6.apps.googleusercontent.com" "Google client identifier")
# Web pages a story or status is shared through on the desktop.
moxalo_setting(MOXALO_SHARE_PAGE_FACEBOOK "https://www.facebook.com/sharer/sharer.php" "Facebook web sharing page")
moxalo_setting(MOXALO_SHARE_PAGE_TWITTER "https://twitter.com/intent/tweet" "Twitter web sharing page")
moxalo_setting(MOXALO_SHARE_PAGE_GOOGLE "https://plus.google.com/share" "Google web sharing page")

# The desktop host's Java side: the JDK's libjvm, loaded at run time when JAVA_HOME
# does not name one.
moxalo_setting(MOXALO_JVM_LIBRARY "${JAVA_JVM_LIBRARY}" "libjvm the desktop host loads when JAVA_HOME names none")
moxalo_setting(MOXALO_HOST_JAR_NAME "moxalo-host.jar" "File name of the host classes' jar, next to the moxalo program")
# Links. The New Game sign on the home screen opens this page when held for three
# seconds.
moxalo_setting(MOXALO_NEW_GAME_URL "https://moxalo.example/new-game" "Page the home screen's New Game sign opens")
if(NOT MOXALO_NEW_GAME_URL MATCHES "^https?://[^ ]+$")
  message(FATAL_ERROR "MOXALO_NEW_GAME_URL must be an http:// or https:// address, not '${MOXALO_NEW_GAME_URL}'")
endif()

# Links and the feedback address of the settings screen's sharing, rating and
# feedback buttons.
moxalo_setting(MOXALO_STORE_PAGE_URL "https://moxalo.example/store" "The game's page in the app store (rate, share)")
moxalo_setting(MOXALO_WEBSITE_URL "https://velbrook.example" "The maker's web site")
moxalo_setting(MOXALO_APP_IMAGE_URL "https://moxalo.example/images/moxalo.png" "Picture of the game shared with a post")
moxalo_setting(MOXALO_FEEDBACK_ADDRESS "feedback@velbrook.example" "Address that feedback and shared e-mails go to")
# The game's home page, named by the package and its AppStream metadata. Empty (the
# default) leaves it out of both; a published build passes its real address.
moxalo_setting(MOXALO_HOMEPAGE_URL "" "The game's home page for the package and its metadata (empty: none)")
if(NOT MOXALO_HOMEPAGE_URL STREQUAL "" AND NOT MOXALO_HOMEPAGE_URL MATCHES "^https?://[^ \"<>&]+$")
  message(FATAL_ERROR "MOXALO_HOMEPAGE_URL must be an http:// or https:// address or empty, not '${MOXALO_HOMEPAGE_URL}'")
endif()
if(MOXALO_HOMEPAGE_URL STREQUAL "")
  set(MOXALO_METAINFO_HOMEPAGE "")
else()
  set(MOXALO_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${MOXALO_HOMEPAGE_URL}</url>")
endif()
# The day of this version's release, for the manual page's date and the metadata.
set(MOXALO_RELEASE_DATE "2026-12-25")
set(MOXALO_RELEASE_EPOCH 1798156800)  # the same day, in seconds since 1970 (UTC)
foreach(link MOXALO_STORE_PAGE_URL MOXALO_WEBSITE_URL MOXALO_APP_IMAGE_URL)
  if(NOT ${link} MATCHES "^https?://[^ \"<>]+$")
    message(FATAL_ERROR "${link} must be an http:// or https:// address, not '${${link}}'")
  endif()
endforeach()
if(NOT MOXALO_FEEDBACK_ADDRESS MATCHES "^[^@ \"<>]+@[^@ \"<>]+$")
  message(FATAL_ERROR "MOXALO_FEEDBACK_ADDRESS must be an e-mail address, not '${MOXALO_FEEDBACK_ADDRESS}'")
endif()

# Store pages of the maker's other products, opened from the other-apps page and
# the settings screen's strip of cards.
moxalo_setting(MOXALO_PRODUCT_URL_HOP_N_SPELL "https://velbrook.example/apps/hop-n-spell" "Store page of Hop'N'Spell")
moxalo_setting(MOXALO_PRODUCT_URL_BRIGHTBLOCKS "https://velbrook.example/apps/brightblocks" "Store page of Brightblocks")
moxalo_setting(MOXALO_PRODUCT_URL_TINY_TUNE_PARADE "https://velbrook.example/apps/tiny-tune-parade" "Store page of Tiny Tune Parade")
moxalo_setting(MOXALO_PRODUCT_URL_LITTLE_WORD_GALLERY "https://velbrook.example/apps/little-word-gallery" "Store page of Little Word Gallery")
moxalo_setting(MOXALO_PRODUCT_URL_LETTER_RACER "https://velbrook.example/apps/letter-racer" "Store page of Letter Racer")
foreach(link MOXALO_PRODUCT_URL_HOP_N_SPELL MOXALO_PRODUCT_URL_BRIGHTBLOCKS MOXALO_PRODUCT_URL_TINY_TUNE_PARADE
             MOXALO_PRODUCT_URL_LITTLE_WORD_GALLERY MOXALO_PRODUCT_URL_LETTER_RACER)
  if(NOT ${link} MATCHES "^https?://[^ \"<>]+$")
    message(FATAL_ERROR "${link} must be an http:// or https:// address, not '${${link}}'")
  endif()
endforeach()

# Content: the one-byte key every scrambled data file of the game is XOR-ed with.
# The game's reader and the content pipeline's scrambler both take it from here.
moxalo_setting(MOXALO_SCRAMBLE_KEY "0x5B" "Scramble key of the game's data files, one byte as 0xNN")
if(NOT MOXALO_SCRAMBLE_KEY MATCHES "^0x[0-9A-Fa-f][0-9A-Fa-f]$" OR MOXALO_SCRAMBLE_KEY MATCHES "^0x00$")
  message(FATAL_ERROR "MOXALO_SCRAMBLE_KEY must be one non-zero byte written 0xNN, not '${MOXALO_SCRAMBLE_KEY}'")
endif()

# Content: where the voice packs of the languages other than English are served
# from. The local manifests among the assets point here. An absolute file://,
# http:// or https:// address, or a path relative to the asset tree: the default,
# ../voice_packs/, is the pack directory beside the assets, both in this build tree
# and in an installed game, so downloads work offline with no server.
moxalo_setting(MOXALO_VOICE_PACK_BASE_URL "../voice_packs/"
               "Base address of the downloadable voice packs (absolute, or relative to the asset tree); ends with /")
if(MOXALO_VOICE_PACK_BASE_URL STREQUAL "file://${CMAKE_BINARY_DIR}/voice_packs/")
  # The earlier default, kept in older build trees' caches: the same folder, but
  # lost once the game is installed.
  set(MOXALO_VOICE_PACK_BASE_URL "../voice_packs/" CACHE STRING
      "Base address of the downloadable voice packs (absolute, or relative to the asset tree); ends with /" FORCE)
endif()
if(NOT MOXALO_VOICE_PACK_BASE_URL MATCHES "^((file|https?)://.*|[A-Za-z0-9._~-][A-Za-z0-9._~/-]*)/$")
  message(FATAL_ERROR "MOXALO_VOICE_PACK_BASE_URL must be a file://, http:// or https:// address, "
                      "or a plain path relative to the asset tree, ending with /")
endif()

# Content: the Ed25519 key that signs the remote manifests of the voice packs. The
# default is a TEST key kept in the repository so that local builds and tests can
# sign their own packs; a published build passes its own key, kept outside the
# repository: -DMOXALO_PACK_SIGNING_KEY=/path/to/key.pem (PKCS#8 PEM, made with
# `openssl genpkey -algorithm ed25519`). The game checks signatures with the public
# key, derived from the signing key unless MOXALO_PACK_PUBLIC_KEY gives it (64 hex
# digits), e.g. for a build that does not sign its packs itself.
moxalo_setting(MOXALO_PACK_SIGNING_KEY "${CMAKE_CURRENT_LIST_DIR}/test-pack-signing-key.pem"
               "Private key (PEM) the content pipeline signs the voice-pack manifests with")
moxalo_setting(MOXALO_PACK_PUBLIC_KEY ""
               "Public key (64 hex digits) the game checks manifest signatures with; empty: derived")
if(MOXALO_PACK_PUBLIC_KEY STREQUAL "")
  find_program(MOXALO_OPENSSL openssl REQUIRED)
  execute_process(COMMAND ${MOXALO_OPENSSL} pkey -in ${MOXALO_PACK_SIGNING_KEY} -pubout -outform DER
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/pack-public-key.der
                  RESULT_VARIABLE key_status ERROR_VARIABLE key_error)
  if(NOT key_status EQUAL 0)
    message(FATAL_ERROR "cannot read MOXALO_PACK_SIGNING_KEY ${MOXALO_PACK_SIGNING_KEY}: ${key_error}")
  endif()
  file(READ ${CMAKE_BINARY_DIR}/pack-public-key.der key_hex HEX)
  string(LENGTH "${key_hex}" key_length)
  math(EXPR key_start "${key_length} - 64")
  string(SUBSTRING "${key_hex}" ${key_start} 64 MOXALO_PACK_PUBLIC_KEY_VALUE)
else()
  set(MOXALO_PACK_PUBLIC_KEY_VALUE "${MOXALO_PACK_PUBLIC_KEY}")
endif()
if(NOT MOXALO_PACK_PUBLIC_KEY_VALUE MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "MOXALO_PACK_PUBLIC_KEY must be 64 hex digits")
endif()
string(LENGTH "${MOXALO_PACK_PUBLIC_KEY_VALUE}" key_length)
if(NOT key_length EQUAL 64)
  message(FATAL_ERROR "MOXALO_PACK_PUBLIC_KEY must be 64 hex digits")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${MOXALO_SETTINGS_DIR}/moxalo/BuildSettings.h @ONLY)
