// The issue file the magazine plays, held as its bytes arrive (the program reads it through
// Module.pelkoIssue, and a read of bytes not yet here waits for them). An issue from the network
// comes in ranges where the server gives them: its head and its tail first, which are all that
// the banner needs, then what the program asks for, and, once asked (when the first frame
// shows), the rest in order; where the server sends the whole file instead, it arrives in order.
// Each byte is fetched once. A file of the reader's own is there at once.
'use strict';

var pelkoIssue = (function() {
  // The header and the directory lie in the head; a bound program's mark, and the words, farewell
  // and menu tree that an issue of its own keeps behind its entries, in the tail.
  var kHead = 4096;
  var kTail = 4096;
  // A read of bytes that nothing has asked for yet asks for at least this many.
  var kAskedAtLeast = 65536;

  // spans (sorted, apart) with span added: those it meets or touches joined into one.
  function joined(spans, span) {
    var start = span[0], end = span[1];
    var kept = spans.filter(function(other) {
      if (other[1] < start || other[0] > end) return true;
      start = Math.min(start, other[0]);
      end = Math.max(end, other[1]);
      return false;
    });
    return kept.concat([[start, end]]).sort(function(a, b) { return a[0] - b[0]; });
  }

  function Issue() {
    this.size = null;         // the file's size, once known
    this.bytes = null;        // a buffer of that size
    this.spans = [];          // the [start, end) spans that have arrived, in order and apart
    this.onArrival = null;    // the program's wait: called once, when bytes next arrive
    this.onWant = null;       // the fetch's: the program waits for [start, end)
    this.waiters = [];        // [start, end, done] of arrived()
    var issue = this;
    this.whole = new Promise(function(done, fail) {
      issue.wholeArrived = done;
      issue.failed = fail;
    });
    this.whole.catch(function() {});  // a failure is told where it is awaited
  }

  Issue.prototype.setSize = function(size) {
    this.size = size;
    this.bytes = new Uint8Array(size);
    this.arrive(0, this.bytes.subarray(0, 0));
  };

  Issue.prototype.has = function(start, end) {
    return start >= end ||
           this.spans.some(function(span) { return span[0] <= start && end <= span[1]; });
  };

  // The bytes from at have arrived.
  Issue.prototype.arrive = function(at, chunk) {
    this.bytes.set(chunk, at);
    this.spans = joined(this.spans, [at, at + chunk.length]);
    var issue = this;
    this.waiters = this.waiters.filter(function(waiter) {
      if (!issue.has(waiter[0], waiter[1])) return true;
      waiter[2]();
      return false;
    });
    if (this.size !== null && this.has(0, this.size)) this.wholeArrived(this.bytes);
    var wake = this.onArrival;
    this.onArrival = null;
    if (wake) wake();
  };

  // The program's read: count bytes from position, fewer at the file's end, or null while they
  // are not all here.
  Issue.prototype.read = function(position, count) {
    if (this.size === null) return null;
    var start = Math.min(position, this.size), end = Math.min(position + count, this.size);
    if (this.has(start, end)) return this.bytes.subarray(start, end);
    if (this.onWant) this.onWant(start, end);
    return null;
  };

  // Resolves once the bytes from start to end have arrived.
  Issue.prototype.arrived = function(start, end) {
    var issue = this;
    return new Promise(function(done) {
      if (issue.has(start, end)) {
        done();
      } else {
        issue.waiters.push([start, end, done]);
      }
    });
  };

  // The spans from start to end that are not in spans (sorted, apart).
  function gaps(start, end, spans) {
    var left = [];
    spans.forEach(function(span) {
      if (span[0] > start) left.push([start, Math.min(span[0], end)]);
      start = Math.max(start, span[1]);
    });
    if (start < end) left.push([start, end]);
    return left.filter(function(gap) { return gap[0] < gap[1]; });
  }


  // refuse(key, values): the page's refusal to throw, in its words; limit(): the largest size
  // taken, 0 while not known, which it is once limited resolves; progress(got, total): bytes so
  // far of total (0: not known).
  function fetchFrom(address, limit, limited, progress, refuse) {
    var issue = new Issue();
    var abort = new AbortController();
    var version = null;  // the file's ETag, asked with every range after the first
    var asked = [];      // the spans asked for, sorted and apart
    var got = 0;

    function failed(key, values) {
      return refuse(key, Object.assign({address: address.href}, values));
    }

    function tooLarge(size) {
      return limit() && size > limit() ? refuse('tooLarge', {address: address.href, limit: limit()})
                                       : null;
    }

    // The answer to a request of span ([start, end), or null for the whole file): one from
    // this site, with the bytes.
    async function ask(span) {
      var headers = {};
      if (span) headers.Range = 'bytes=' + span[0] + '-' + (span[1] - 1);
      if (span && version) headers['If-Range'] = version;
      var response;
      try {
        response = await fetch(address, {headers: headers, signal: abort.signal});
      } catch (error) {
        throw failed('fetchFailed', {reason: error.message});
      }
      var final = new URL(response.url || address.href);
      if (final.origin !== location.origin) {
        if (response.body) response.body.cancel();
        throw failed('redirectedAway', {final: final.href});
      }
      if (!response.ok) {
        if (response.body) response.body.cancel();
        throw failed('fetchFailed', {reason: response.status + ' ' + response.statusText});
      }
      return response;
    }

    // Streams response's body into the issue from at; end: where it must stop, or null where the
    // file's size comes with its end (the chunks are kept until then).
    async function take(response, at, end) {
      var reader = response.body.getReader();
      var chunks = [];
      for (;;) {
        var part;
        try {
          part = await reader.read();
        } catch (error) {
          throw failed('fetchFailed', {reason: error.message});
        }
        if (part.done) break;
        var length = part.value.length;
        var refusal = end === null ? tooLarge(at + length) : null;
        if (refusal || (end !== null && at + length > end)) {
          reader.cancel();
          throw refusal || failed('fetchFailed', {reason: 'more bytes than the file has'});
        }
        if (end === null) {
          chunks.push(part.value);
        } else {
          issue.arrive(at, part.value);
        }
        at += length;
        got += length;
        progress(got, issue.size || 0);
      }
      if (end === null) {
        issue.setSize(at);
        var offset = 0;
        chunks.forEach(function(chunk) {
          issue.arrive(offset, chunk);
          offset += chunk.length;
        });
      } else if (at !== end) {
        throw failed('fetchFailed', {reason: 'the file ended early'});
      }
    }

    // The bytes of span, which the server sends as asked, of the same version of the file.
    async function fetchSpan(span) {
      asked = joined(asked, span);
      var response = await ask(span);
      var range = /^bytes (\d+)-(\d+)\/(\d+)$/.exec(response.headers.get('Content-Range') || '');
      if (response.status !== 206 || !range || Number(range[1]) !== span[0] ||
          Number(range[2]) !== span[1] - 1 || Number(range[3]) !== issue.size) {
        if (response.body) response.body.cancel();
        throw failed('fetchFailed', {reason: 'the file changed while it loaded'});
      }
      await take(response, span[0], span[1]);
    }

    function fail(error) {
      if (!abort.signal.aborted) issue.failed(error);
      abort.abort();
    }

    // Each span that nothing has asked for, one after another, first to last; what the program
    // asks for meanwhile is no longer left when its turn comes.
    async function fetchRest() {
      for (var left = gaps(0, issue.size, asked); left.length; left = gaps(0, issue.size, asked)) {
        await fetchSpan(left[0]);
      }
    }

    // What the program waits for and nothing has asked for yet, from start on, at least
    // kAskedAtLeast bytes (an entry is read some 64 KB at a time).
    function want(start, end) {
      var until = Math.min(issue.size, Math.max(end, start + kAskedAtLeast));
      gaps(start, until, asked).forEach(function(gap) { fetchSpan(gap).catch(fail); });
    }

    // The first answer: the head as a range (the file's size with it), or the whole file. No
    // buffer is taken for a file before its size is known to be one the program plays.
    async function begin() {
      var response = await ask([0, kHead]);
      if (response.status === 416) {  // an empty file has no byte to give
        response.body.cancel();
        response = await ask(null);
      }
      var range = /^bytes 0-(\d+)\/(\d+)$/.exec(response.headers.get('Content-Range') || '');
      var whole = response.status !== 206 || !range;
      var length = response.headers.get('Content-Length');
      var size = whole ? (length !== null && Number(length) >= 0 ? Number(length) : null) :
                         Number(range[2]);
      if (size !== null) {
        if (!limit()) await limited;
        var refusal = tooLarge(size);
        if (refusal) {
          response.body.cancel();
          throw refusal;
        }
        issue.setSize(size);
      }
      progress(0, size || 0);
      if (whole) {  // in order, as it comes
        take(response, 0, size).catch(fail);
        return;
      }
      version = response.headers.get('ETag');
      var head = [0, Number(range[1]) + 1];
      asked = [head];
      take(response, 0, head[1]).catch(fail);
      if (size > head[1]) fetchSpan([Math.max(head[1], size - kTail), size]).catch(fail);
      issue.onWant = want;
      issue.fetchRest = function() {
        issue.fetchRest = function() {};
        fetchRest().catch(fail);
      };
    }

    issue.fetchRest = function() {};  // a whole file comes in order by itself
    issue.cancel = function() {
      issue.failed(new Error('cancelled'));
      abort.abort();
    };
    return begin().then(function() { return issue; }, function(error) {
      abort.abort();
      throw error;
    });
  }

  function of(bytes) {
    var issue = new Issue();
    issue.setSize(bytes.length);
    issue.arrive(0, bytes);
    issue.fetchRest = function() {};
    issue.cancel = function() {};
    return issue;
  }

  return {fetch: fetchFrom, of: of};
})();
